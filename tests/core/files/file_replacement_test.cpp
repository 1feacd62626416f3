// What a replacement promises, on every system alike: links, hard links, long names and the
// temporary files of earlier runs.
#include "files/file_replacement.h"
#include "files/platform/file_error.h"
#include "files/special_files.h"
#include "temporary_directory.h"

#include <chrono>
#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

// ".", length times "l", then end.
std::string hiddenLongName(std::size_t length, const char* end) {
    std::string name(1, '.');
    name.append(length, 'l');
    name.append(end);
    return name;
}

class FileReplacement : public ::testing::Test {
protected:
    // A file that an earlier run left, and one of the run that is going on.
    void writeTemporary(const fs::path& name, bool earlierRun) const {
        test::TemporaryDirectory::writeFile(directory.path() / name, "temporary");
        if (earlierRun) {
            // An hour back makes the file older than this run; that age is all that sets it apart
            // from a file of the run going on.
            fs::last_write_time(directory.path() / name,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }

    test::TemporaryDirectory directory;
};

TEST_F(FileReplacement, WritesANewFileAndReplacesALongerOne) {
    replaceFileAtomically(directory / "doc", "new", directory.path());
    EXPECT_EQ(directory.read("doc"), "new");
    directory.write("doc", std::string(10000, 'x'));
    replaceFileAtomically(directory / "doc", "short", directory.path());
    EXPECT_EQ(directory.read("doc"), "short");
    EXPECT_EQ(directory.names(), std::set<std::string>{"doc"});
}

TEST_F(FileReplacement, ASymbolicLinkStaysAndItsTargetIsReplaced) {
    if (test::symbolicLinks() == test::Links::Unavailable) {
        GTEST_SKIP() << test::whyLinksAreNotShown();
    }
    directory.write("target", "old");
    const test::SymbolicLink link("target", directory / "link");
    replaceFileAtomically(directory / "link", "new", directory.path());
    EXPECT_EQ(directory.read("target"), "new");
    // Reading "new" through the link would prove nothing, as a link turned into a file would hold
    // it too. Only a later change of the target tells the two apart.
    directory.write("target", "changed again");
    EXPECT_EQ(directory.read("link"), "changed again") << "the link became a file of its own";
    EXPECT_EQ(directory.names(), (std::set<std::string>{"link", "target"}));
}

TEST_F(FileReplacement, ALinkToNothingGetsItsTarget) {
    if (test::symbolicLinks() != test::Links::Shown) {
        GTEST_SKIP() << test::whyLinksAreNotShown();
    }
    // The target does not exist yet, so the write has to create it under the name that the link
    // gives.
    const test::SymbolicLink link("target", directory / "link");
    replaceFileAtomically(directory / "link", "new", directory.path());
    EXPECT_EQ(directory.read("target"), "new");
    EXPECT_TRUE(fs::is_symlink(directory / "link"));
}

TEST_F(FileReplacement, ALoopOfLinksIsRefusedAndStays) {
    if (test::symbolicLinks() != test::Links::Shown) {
        GTEST_SKIP() << test::whyLinksAreNotShown();
    }
    // Each link names the other, so following them never ends. The first is made while its target
    // is still missing.
    const test::SymbolicLink first("second", directory / "first");
    const test::SymbolicLink second("first", directory / "second");
    const auto before = test::TemporaryDirectory::snapshotOf(directory.path());
    try {
        replaceFileAtomically(directory / "first", "new", directory.path());
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::too_many_symbolic_link_levels);
        // The error names the path that the caller gave, not a link met on the way.
        EXPECT_EQ(error.path(), directory / "first");
    }
    EXPECT_EQ(test::TemporaryDirectory::snapshotOf(directory.path()), before);
}

TEST_F(FileReplacement, HardLinkedNamesKeepSharingTheFile) {
    directory.write("first", "old content");
    fs::create_hard_link(directory / "first", directory / "second");
    replaceFileAtomically(directory / "first", "new", directory.path());
    // Renaming a new file over "first" would leave "second" with the old content; both names
    // change only when the shared file itself is written.
    EXPECT_EQ(directory.read("second"), "new");
    directory.write("second", "changed again");
    EXPECT_EQ(directory.read("first"), "changed again") << "the names no longer share a file";
    EXPECT_EQ(directory.names(), (std::set<std::string>{"first", "second"}));
}

// The longest name is 255 bytes on Linux and 255 UTF-16 units on Windows.
TEST_F(FileReplacement, NamesUpToTheLongestCanBeSaved) {
    for (const std::string& name : {std::string(240, 'a'), std::string(251, 'b') + ".txt"}) {
        const fs::path file = directory / name;
        // The first call creates and the second replaces. A temporary name in the form of the next
        // test adds up to 1 + 1 + 10 + 4 = 16 characters, so even the name of 240 could reach 256,
        // one over the limit.
        replaceFileAtomically(file, "first", directory.path());
        replaceFileAtomically(file, "second", directory.path());
        EXPECT_EQ(test::TemporaryDirectory::readFile(file), "second");
        fs::remove(file);
    }
    EXPECT_TRUE(directory.names().empty());
}

TEST_F(FileReplacement, TemporaryFilesOfEarlierRunsGoAndNothingElse) {
    const std::string longName = std::string(250, 'l');
    // An earlier run's temporary files of doc.txt and of the long name, shortened to fit.
    writeTemporary(".doc.txt.12345.tmp", true);
    writeTemporary(".doc.txt.4294967295.tmp", true);
    // The name of 250 letters is cut to 239, as 1 + 239 + 1 + 10 + 4 = 255 leaves room for a
    // ten-digit number. The cut is the same for a short number such as 7.
    writeTemporary(hiddenLongName(239, ".7.tmp"), true);
    // Each name misses the pattern in one way: another ending, a letter in the number, no number,
    // eleven digits, more after .tmp, capitals, no leading dot, another file, one letter too few.
    // All are old, so only their names can save them.
    const std::set<std::string> kept = {
        ".doc.txt.12345.bak", // a copy of an old content, which a cut-short save may still need
        ".doc.txt.1x.tmp",          ".doc.txt..tmp",
        ".doc.txt.12345678901.tmp", ".doc.txt.1.tmp.part",
        ".doc.txt.1.TMP",           "doc.txt.1.tmp",
        ".other.txt.1.tmp",         hiddenLongName(238, ".7.tmp"),
    };
    for (const std::string& name : kept) {
        writeTemporary(name, true);
    }
    // The name fits the pattern, so only its recent time saves it.
    writeTemporary(".doc.txt.99.tmp", false);
    // No file has the long name, yet its leftovers must go. Those of doc.txt get no such call, so
    // the replacement below has to remove them itself.
    removeStaleTemporaryFiles(directory / longName);
    replaceFileAtomically(directory / "doc.txt", "new", directory.path());
    std::set<std::string> expected = kept;
    expected.insert({".doc.txt.99.tmp", "doc.txt"});
    EXPECT_EQ(directory.names(), expected);
}

TEST_F(FileReplacement, TemporaryFilesBehindALinkGoToo) {
    if (test::symbolicLinks() == test::Links::Unavailable) {
        GTEST_SKIP() << test::whyLinksAreNotShown();
    }
    directory.write("target", "old");
    const test::SymbolicLink footer("target", directory / "fot.dat");
    writeTemporary(".target.1.tmp", true);
    writeTemporary(".fot.dat.1.tmp", true);
    // Temporary files belong to the name behind the link: the one of "target" goes, while the one
    // named after the link stays, although it is just as old.
    removeStaleTemporaryFiles(directory / "fot.dat");
    EXPECT_EQ(directory.names(), (std::set<std::string>{".fot.dat.1.tmp", "fot.dat", "target"}));
}

} // namespace
} // namespace zettori
