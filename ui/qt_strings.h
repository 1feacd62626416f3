#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace zettori::ui {

inline QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16(const QString& text) {
    return text.toStdU16String();
}

inline std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

inline QString fromPath(const std::filesystem::path& path) {
    return toQString(path.u16string());
}

} // namespace zettori::ui
