/*
 * Gives file failures their texts: an English message for the exception and for std::error_code,
 * and a Japanese reason for the user. FileProblem values travel as ordinary error codes under a
 * category of their own, by which reasonText tells them from the system's codes and picks the
 * text. A new FileProblem needs its text in both switches.
 */
#include "files/platform/file_error.h"

#include "files/platform/display_text.h"

#include <string>

namespace zettori {

namespace {

std::string describe(FileOperation operation, const std::filesystem::path& path) {
    const char* verb = "read";
    switch (operation) {
    case FileOperation::Read:
        verb = "read";
        break;
    case FileOperation::Create:
        verb = "create";
        break;
    case FileOperation::Write:
        verb = "write";
        break;
    }
    return std::string("cannot ") + verb + " \"" + pathForMessage(path) + "\"";
}

class FileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "zettori file"; }
    std::string message(int value) const override {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::NotARegularFile:
            return "not a regular file";
        case FileProblem::ChangedAfterACutShortSave:
            return "changed after its save was cut short";
        case FileProblem::OpenToOtherUsers:
            return "other users may write it";
        case FileProblem::UncheckableCutShortSave:
            return "the record of its cut-short save cannot tell whether it changed since";
        }
        // An error_code can hold a number that matches no enumerator, and message must still
        // answer.
        return "unknown file problem";
    }
};

std::u16string ownReasonText(FileProblem problem) {
    switch (problem) {
    case FileProblem::NotARegularFile:
        return u"通常のファイルではありません。";
    case FileProblem::ChangedAfterACutShortSave:
        return u"保存が途中で終わった後に、ほかのプログラムが変更しています。";
    case FileProblem::OpenToOtherUsers:
        return u"ほかのユーザーも書き込めるため、使いません。";
    case FileProblem::UncheckableCutShortSave:
        return u"保存の記録を読めないため、保存が途中で終わった後に変更されたかどうかを確かめられ"
               u"ません。";
    }
    return u"原因不明のエラーです。";
}

} // namespace

// describe reads path before it is moved into m_path: the base is initialised first, then the
// members.
FileError::FileError(FileOperation operation, std::filesystem::path path, std::error_code reason)
    : std::system_error(reason, describe(operation, path))
    , m_operation(operation)
    , m_path(std::move(path)) {}

std::string pathForMessage(const std::filesystem::path& path) {
    // pathText has replaced whatever is not a character, so this conversion cannot fail.
    const std::u8string name = std::filesystem::path(platform::pathText(path)).u8string();
    // char8_t text has no conversion to std::string, so its UTF-8 bytes are copied one by one.
    return {name.begin(), name.end()};
}

const std::error_category& fileProblemCategory() noexcept {
    // Categories compare by address, so there must be only this one object; with a second, equal
    // problems would differ.
    static const FileProblemCategory category;
    return category;
}

std::error_code make_error_code(FileProblem problem) noexcept {
    return {static_cast<int>(problem), fileProblemCategory()};
}

// A file another program holds is told as such: the system's own words say only that access
// was refused, or speak of processes.
std::u16string reasonText(const std::error_code& reason) {
    // Comes first, because only under this category is the value a FileProblem; the same number in
    // another category means something else.
    if (reason.category() == fileProblemCategory()) {
        return ownReasonText(static_cast<FileProblem>(reason.value()));
    }
    if (platform::isHeldByAnotherProgram(reason)) {
        return u"ほかのプログラムがこのファイルを使用中です。";
    }
    return platform::systemReasonText(reason);
}

} // namespace zettori
