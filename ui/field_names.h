#pragma once

#include <QString>

namespace zettori::ui {

// A field's name as a screen reader announces it and as messages name it: its caption without
// the colon and the spaces before it.
QString fieldName(const QString& caption);

inline const QString kCommentName = QStringLiteral("コメント");
inline const QString kSeparatorName = QStringLiteral("区切り線");
inline const QString kDateName = QStringLiteral("日付");

} // namespace zettori::ui
