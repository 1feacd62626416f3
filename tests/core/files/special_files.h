#pragma once

// What a system has besides regular files, for the tests that the program refuses it, and the
// symbolic links of the system, which each system makes its own way.
#include "temporary_directory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zettori::test {

// Something under a path that is not a regular file, there for as long as the object lives.
class SpecialFile {
public:
    virtual ~SpecialFile() = default;
    virtual std::filesystem::path path() const = 0;
};

// Something that stands under a path by itself, such as a device or a FIFO, or a path of the
// system's.
class SpecialFileAt : public SpecialFile {
public:
    explicit SpecialFileAt(std::filesystem::path path)
        : m_path(std::move(path)) {}
    std::filesystem::path path() const override { return m_path; }

private:
    std::filesystem::path m_path;
};

struct SpecialFileKind {
    std::string name;
    // Nothing, with the reason in skipReason, where this test run cannot make one.
    std::function<std::unique_ptr<SpecialFile>(const TemporaryDirectory&, std::string& skipReason)>
        make;
};

// The kinds that reading must refuse. Each gives a reader that lacks the check an end, so that
// the test fails instead of waiting forever.
std::vector<SpecialFileKind> specialFilesToRead();

// The kinds that a replacement must refuse and leave as they are; all of them stand in the
// test's directory, so that a replacement that goes wrong destroys nothing of the system's.
std::vector<SpecialFileKind> specialFilesToReplace();

// A name that a folder may have and that is no valid text, and how the program shows it: on
// POSIX the code page 932 bytes of テスト, as an archive unpacked on Linux leaves them, on Windows
// a lone surrogate before テスト.
struct NameThatIsNotText {
    std::filesystem::path name;
    std::u16string shown;
};

NameThatIsNotText nameThatIsNotText();

// How the system shows the symbolic links that SymbolicLink makes.
enum class Links {
    Shown,        // as links, also when their target is missing
    FollowedOnly, // only as the file they lead to, as Wine shows a Unix link
    Unavailable,
};

Links symbolicLinks();

// Why a test that needs links shown as links cannot run here.
std::string whyLinksAreNotShown();

// A symbolic link at link whose text is target, a name in link's folder, removed when the object
// goes: where links are only followed, the target must exist until then, since a link without
// target cannot even be removed there.
class SymbolicLink {
public:
    SymbolicLink(const std::filesystem::path& target, std::filesystem::path link);
    ~SymbolicLink() {
        std::error_code ignored;
        std::filesystem::remove(m_link, ignored);
    }
    SymbolicLink(const SymbolicLink&) = delete;
    SymbolicLink& operator=(const SymbolicLink&) = delete;

private:
    std::filesystem::path m_link;
};

} // namespace zettori::test
