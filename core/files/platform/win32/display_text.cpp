/*
 * Turns paths and error codes into UTF-16 text that can be shown to the user. An error code is
 * first brought to a Windows error number, whose message the system supplies; where there is no
 * such number or no message, the C++ library's own words stand in. Paths are copied unit by unit,
 * with broken surrogates replaced.
 */
#include "files/platform/display_text.h"

#include "text/utf16.h"

#include <windows.h>

namespace zettori::platform {

namespace {

// ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's headers do not name yet.
constexpr DWORD kDirectoryNotSupported = 336;

// The Windows error that says what a portable error code says, for the system's own words.
DWORD windowsErrorFor(std::errc reason) {
    struct Match {
        std::errc reason;
        DWORD error;
    };
    constexpr Match kMatches[] = {
        {std::errc::no_such_file_or_directory, ERROR_FILE_NOT_FOUND},
        {std::errc::permission_denied, ERROR_ACCESS_DENIED},
        {std::errc::operation_not_permitted, ERROR_ACCESS_DENIED},
        {std::errc::file_exists, ERROR_FILE_EXISTS},
        {std::errc::no_space_on_device, ERROR_DISK_FULL},
        {std::errc::file_too_large, ERROR_FILE_TOO_LARGE},
        {std::errc::is_a_directory, kDirectoryNotSupported},
        {std::errc::not_a_directory, ERROR_DIRECTORY},
        {std::errc::too_many_symbolic_link_levels, ERROR_CANT_RESOLVE_FILENAME},
        {std::errc::filename_too_long, ERROR_FILENAME_EXCED_RANGE},
        {std::errc::read_only_file_system, ERROR_WRITE_PROTECT},
        {std::errc::not_enough_memory, ERROR_NOT_ENOUGH_MEMORY},
        {std::errc::invalid_argument, ERROR_INVALID_PARAMETER},
        {std::errc::device_or_resource_busy, ERROR_BUSY},
        {std::errc::io_error, ERROR_IO_DEVICE},
    };
    // The first match wins. Two reasons share ERROR_ACCESS_DENIED, which is harmless because the
    // table is searched by reason.
    for (const Match& match : kMatches) {
        if (match.reason == reason) {
            return match.error;
        }
    }
    // Stands for "no match" here, and sends systemReasonText to the library's message.
    return ERROR_SUCCESS;
}

std::u16string systemMessage(DWORD error) {
    wchar_t* words = nullptr;
    // With ALLOCATE_BUFFER the system makes the buffer and stores its address in words, hence the
    // cast of a pointer to a pointer and the LocalFree below. IGNORE_INSERTS leaves marks such as
    // %1 as they are, since no arguments are passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    // A failed call gives length 0 and so an empty text, which the caller takes as "no message".
    std::u16string text(reinterpret_cast<const char16_t*>(words), length);
    LocalFree(words);
    // System messages end in a line break: "Access is denied.\r\n" becomes "Access is denied."
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) {
        text.pop_back();
    }
    return text;
}

// The C library's words, which it gives in the ANSI code page.
std::u16string libraryMessage(const std::string& message) {
    // Without an output buffer the call just counts the wide characters needed; the second call
    // fills them in. The length is passed explicitly, so no terminating zero is counted.
    const int length = MultiByteToWideChar(CP_ACP, 0, message.data(),
                                           static_cast<int>(message.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, message.data(), static_cast<int>(message.size()), text.data(),
                        length);
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::u16string pathText(const std::filesystem::path& path) {
    const std::wstring& name = path.native();
    std::u16string text;
    text.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Windows names may hold lone surrogates, which are not valid UTF-16. D83D DE00 is kept as
        // a pair, while D83D followed by "a" becomes the replacement character and "a".
        const bool pairStarts =
            isHighSurrogate(name[i]) && i + 1 < name.size() && isLowSurrogate(name[i + 1]);
        if (pairStarts) {
            text += static_cast<char16_t>(name[i]);
            // Steps past the low half, which would otherwise be seen as a lone one in the next
            // round.
            text += static_cast<char16_t>(name[++i]);
        } else if (isHighSurrogate(name[i]) || isLowSurrogate(name[i])) {
            text += kReplacementCharacter;
        } else {
            text += static_cast<char16_t>(name[i]);
        }
    }
    return text;
}

std::u16string systemReasonText(const std::error_code& reason) {
    DWORD error = ERROR_SUCCESS;
    // A system code is already a Windows error number, while a generic one is a std::errc value
    // and needs the table. Any other category leaves ERROR_SUCCESS, and with it the library's
    // words.
    if (reason.category() == std::system_category()) {
        error = static_cast<DWORD>(reason.value());
    } else if (reason.category() == std::generic_category()) {
        error = windowsErrorFor(static_cast<std::errc>(reason.value()));
    }
    std::u16string text = error != ERROR_SUCCESS ? systemMessage(error) : std::u16string();
    return text.empty() ? libraryMessage(reason.message()) : text;
}

bool isHeldByAnotherProgram(const std::error_code& reason) {
    // The category matters because the same number means something else in another one: 32 is a
    // sharing violation here but a broken pipe among the generic codes.
    return reason.category() == std::system_category() &&
           (reason.value() == ERROR_SHARING_VIOLATION || reason.value() == ERROR_LOCK_VIOLATION);
}

} // namespace zettori::platform
