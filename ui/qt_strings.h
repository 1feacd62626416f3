#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace zettori::ui {

inline QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16(const QString& text) {
    return text.toStdU16String();
}

// The text as the core reads it, without a copy.
inline std::u16string_view viewOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A text that write puts straight into the string's own memory: it gets room for at most room
// units and returns the end of what it wrote. What was not used is given back.
template <typename Write> QString writtenText(std::size_t room, Write write) {
    QString text(static_cast<qsizetype>(room), Qt::Uninitialized);
    char16_t* start = reinterpret_cast<char16_t*>(text.data());
    text.truncate(static_cast<qsizetype>(write(start) - start));
    text.squeeze();
    return text;
}

// Paths go between the windows and the file system in the system's own form: wide text on
// Windows, the bytes of the locale's encoding elsewhere, where a name need not be valid UTF-8
// and a conversion through UTF-16 would throw.
inline constexpr bool kWidePaths = std::is_same_v<std::filesystem::path::value_type, wchar_t>;

inline std::filesystem::path toPath(const QString& path) {
    if constexpr (kWidePaths) {
        return std::filesystem::path(path.toStdWString());
    } else {
        return std::filesystem::path(QFile::encodeName(path).toStdString());
    }
}

// Never throws: bytes that make no character in the locale's encoding show as U+FFFD. Each
// branch reads the path in its native form, which needs no conversion.
inline QString fromPath(const std::filesystem::path& path) {
    if constexpr (kWidePaths) {
        return QString::fromStdWString(path.wstring());
    } else {
        return QFile::decodeName(QByteArray::fromStdString(path.string()));
    }
}

} // namespace zettori::ui
