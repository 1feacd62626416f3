// The repair at start of in-place saves cut short, from the states a cut-short save leaves: its
// record, its backup whole or not yet named, and the target old, mixed or new; and from what
// others may have done since: a later change, a link in the target's place, a record that names
// files not the program's own.
#include "files/content_digest.h"
#include "files/file_replacement.h"
#include "files/in_place_save_record.h"
#include "files/interrupted_saves.h"
#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"
#include "special_files.h"
#include "temporary_directory.h"
#include "test_names.h"

#include <functional>
#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old content, longer than the new one\r\n";
const std::string kNew = "new content\r\n";
const std::string kMixed = kNew + kOld.substr(kNew.size());

platform::FileIdentity identityOf(const fs::path& path) {
    std::error_code ignored;
    return platform::inspectFile(path, ignored).identity;
}

// A record of an earlier version of the program: without identity and digests.
std::string earlierRecordBytes(InPlaceSave save) {
    save.identity.reset();
    save.newDigests.clear();
    return recordBytes(save);
}

TEST(InPlaceSaveRecords, ReadBackWhatTheyNameAndNothingOfOneCutShort) {
    const std::string newContent(2 * kDigestBlock + 1, 'n');
    const InPlaceSave save{fs::path(u8"C:/文書/readme\nnote.txt"),
                           fs::path(u8"/a/.x.1.tmp"),
                           fs::path(u8"/a/.x.1.bak"),
                           newContent.size(),
                           platform::FileIdentity{18446744073709551615u, 7},
                           blockDigests(newContent)};
    const std::string bytes = recordBytes(save);
    EXPECT_EQ(parseRecord(bytes), save);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(parseRecord(bytes.substr(0, size)), std::nullopt) << size;
    }
    EXPECT_EQ(parseRecord(bytes + bytes), std::nullopt);
    InPlaceSave tooFewDigests = save;
    tooFewDigests.newDigests.pop_back();
    EXPECT_EQ(parseRecord(recordBytes(tooFewDigests)), std::nullopt);
}

// A record that earlier versions wrote still reads; a spoilt one gives what it names whole.
TEST(InPlaceSaveRecords, OfEarlierVersionsAndSpoiltOnesTellTheirNames) {
    const InPlaceSave save{fs::path("/a/x"),
                           fs::path("/a/.x.1.tmp"),
                           fs::path("/a/.x.1.bak"),
                           3,
                           platform::FileIdentity{1, 2},
                           blockDigests("new")};
    InPlaceSave earlier = save;
    earlier.identity.reset();
    earlier.newDigests.clear();
    EXPECT_EQ(parseRecord(earlierRecordBytes(save)), earlier);
    const std::string bytes = recordBytes(save);
    const InPlaceSave names{save.target, save.backupBeingWritten, save.backup, 0, {}, {}};
    EXPECT_EQ(namesOfSpoiltRecord(bytes.substr(0, bytes.size() - 1)), names);
    EXPECT_EQ(namesOfSpoiltRecord(bytes.substr(0, bytes.find("/a/.x.1.bak") + 4)), std::nullopt);
}

TEST(InPlaceSaveRecords, HaveNamesOfTheirOwn) {
    const auto native = [](const char* name) { return fs::path(name).native(); };
    EXPECT_EQ(saveRecordName(4294967295u), native(".unfinished-save.4294967295"));
    EXPECT_TRUE(isSaveRecordName(saveRecordName(0)));
    for (const char* name : {".unfinished-save.", ".unfinished-save.12345678901",
                             ".unfinished-save.1.tmp", "unfinished-save.1", ".fot.dat.1.bak"}) {
        EXPECT_FALSE(isSaveRecordName(native(name))) << name;
    }
}

// A save of first, which has a second name, cut short with the target as given; its backup is
// whole when backed up, and its first name is left as well when the copy was cut short. The
// record and the backup are the user's alone, as the program makes them.
class InterruptedSaves : public ::testing::Test {
protected:
    void SetUp() override {
        directory.write("first", kOld);
        fs::create_hard_link(directory / "first", directory / "second");
    }

    InPlaceSave saveOfFirst(const std::string& newContent = kNew) const {
        return {directory / "first", directory / ".first.7.tmp",      directory / ".first.7.bak",
                newContent.size(),   identityOf(directory / "first"), blockDigests(newContent)};
    }

    void writeOwn(const std::string& name, std::string_view bytes) const {
        directory.write(name, bytes);
        fs::permissions(directory / name, fs::perms::owner_read | fs::perms::owner_write);
    }

    InPlaceSave cutShort(const std::string& target, bool backedUp) const {
        const InPlaceSave save = saveOfFirst();
        writeOwn(".unfinished-save.7", recordBytes(save));
        writeOwn(".first.7.tmp", kOld.substr(0, 5));
        if (backedUp) {
            writeOwn(".first.7.bak", kOld);
        }
        directory.write("first", target);
        return save;
    }

    std::vector<InterruptedSave> keptAt(const InPlaceSave& save, std::error_code reason) const {
        return {{save.target, save.backup, reason}};
    }

    const std::set<std::string> kTargetsNames{"first", "second"};
    test::TemporaryDirectory directory;
};

TEST_F(InterruptedSaves, GetTheirOldContentBackInPlaceAndLeaveNothing) {
    for (const std::string& target : {kMixed, kOld, kNew + kOld.substr(kNew.size(), 3)}) {
        cutShort(target, true);
        EXPECT_EQ(repairInterruptedSaves(directory.path()),
                  (std::vector<InterruptedSave>{{directory / "first", {}, {}}}));
        EXPECT_EQ(directory.read("second"), kOld) << "the names no longer share the file";
        EXPECT_EQ(directory.names(), kTargetsNames);
    }
}

// Written in pieces a page at a time, a long new content may have reached any block.
TEST_F(InterruptedSaves, OfLongFilesAreToldBlockByBlock) {
    const std::string oldContent(5 * kDigestBlock + 100, 'o');
    const std::string newContent(3 * kDigestBlock + 7, 'n');
    const std::string longer(7 * kDigestBlock, 'n');
    struct Case {
        std::string oldContent, newContent, target;
        bool repaired;
    };
    const auto block = [](const std::string& text, std::size_t blocks) {
        return text.substr(0, blocks * kDigestBlock);
    };
    const auto spoilt = [](std::string text, std::size_t at) {
        text[at] = 'x';
        return text;
    };
    const Case cases[] = {
        {oldContent, newContent, block(newContent, 2) + oldContent.substr(2 * kDigestBlock), true},
        {oldContent, newContent, newContent + oldContent.substr(newContent.size()), true},
        {oldContent, longer, block(longer, 5) + oldContent.substr(5 * kDigestBlock), true},
        {oldContent, longer, block(longer, 6), true},
        // The put-back of an earlier repair cut short: old, new, old.
        {oldContent, newContent,
         block(oldContent, 1) + block(newContent, 2).substr(kDigestBlock) +
             oldContent.substr(2 * kDigestBlock),
         true},
        // A byte of another's in a block of the new content, or of the old.
        {oldContent, newContent, spoilt(newContent + oldContent.substr(newContent.size()), 0),
         false},
        {oldContent, newContent,
         spoilt(block(newContent, 2) + oldContent.substr(2 * kDigestBlock), 2 * kDigestBlock),
         false},
        // Made smaller since than a cut-short save leaves it, at a block's edge.
        {oldContent, newContent, block(oldContent, 1), false},
        // Cut where no write ends: within a block of the new content.
        {oldContent, longer, longer.substr(0, 5 * kDigestBlock + 200), false},
    };
    for (const Case& row : cases) {
        directory.write("first", row.oldContent);
        const InPlaceSave save = saveOfFirst(row.newContent);
        writeOwn(".unfinished-save.7", recordBytes(save));
        writeOwn(".first.7.bak", row.oldContent);
        directory.write("first", row.target);
        const std::vector<InterruptedSave> told = repairInterruptedSaves(directory.path());
        if (row.repaired) {
            EXPECT_EQ(told, (std::vector<InterruptedSave>{{save.target, {}, {}}})) << &row - cases;
            EXPECT_EQ(directory.read("second"), row.oldContent);
        } else {
            EXPECT_EQ(told, keptAt(save, FileProblem::ChangedAfterACutShortSave));
            EXPECT_EQ(directory.read("second"), row.target);
            fs::remove(directory / ".first.7.bak");
        }
        EXPECT_EQ(directory.names(), kTargetsNames);
    }
}

// A target with the whole new content had its save finished but for the record.
TEST_F(InterruptedSaves, AWholeNewContentStaysAndItsBackupGoes) {
    cutShort(kNew, true);
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_EQ(directory.read("second"), kNew);
    EXPECT_EQ(directory.names(), kTargetsNames);
}

// The backup has its name only from when it is whole until the save has ended, and only then
// may the target be written.
TEST_F(InterruptedSaves, WithoutAWholeBackupTheTargetIsWholeAndNothingIsTold) {
    for (const std::string& target : {kOld, kNew}) {
        cutShort(target, false);
        EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
        EXPECT_EQ(directory.read("second"), target);
        EXPECT_EQ(directory.names(), kTargetsNames);
    }
}

TEST_F(InterruptedSaves, ARecordCutShortWhileWrittenGoesWithoutATrace) {
    const std::string record = recordBytes(saveOfFirst());
    writeOwn(".unfinished-save.7", record.substr(0, record.size() - 3));
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_EQ(directory.read("first"), kOld);
    EXPECT_EQ(directory.names(), kTargetsNames);
}

// A target that another program changed since, or that is gone, keeps what it has; the user
// learns where the old content is, which stays whole.
TEST_F(InterruptedSaves, TellWhereTheOldContentIsWhereItCannotGoBack) {
    const std::string changed = kOld + "and a line written later\r\n";
    const InPlaceSave save = cutShort(changed, true);
    EXPECT_EQ(repairInterruptedSaves(directory.path()),
              keptAt(save, FileProblem::ChangedAfterACutShortSave));
    EXPECT_EQ(directory.read("first"), changed);
    EXPECT_EQ(directory.read(".first.7.bak"), kOld);
    fs::remove(directory / ".first.7.bak");
    EXPECT_EQ(directory.names(), kTargetsNames);

    cutShort(kNew, true);
    fs::remove(directory / "first");
    fs::remove(directory / "second");
    EXPECT_EQ(repairInterruptedSaves(directory.path()),
              keptAt(save, std::make_error_code(std::errc::no_such_file_or_directory)));
    EXPECT_EQ(directory.read(".first.7.bak"), kOld);
    EXPECT_EQ(directory.names(), std::set<std::string>{".first.7.bak"});
}

// What may have happened to a cut-short save's files since: each keeps what it has, the backup
// stays, and the user learns where the old content is.
struct LaterChange {
    const char* name;
    std::function<void(const test::TemporaryDirectory&)> make;
    std::error_code reason;
    std::function<void(const test::TemporaryDirectory&)> check = {};
};

void PrintTo(const LaterChange& change, std::ostream* out) {
    *out << change.name;
}

class ALaterChange : public InterruptedSaves, public ::testing::WithParamInterface<LaterChange> {};

TEST_P(ALaterChange, IsKeptAndTheOldContentTold) {
    const InPlaceSave save = cutShort(kMixed, true);
    GetParam().make(directory);
    const std::map<std::string, std::string> before =
        test::TemporaryDirectory::snapshotOf(directory.path());
    EXPECT_EQ(repairInterruptedSaves(directory.path()), keptAt(save, GetParam().reason));
    std::map<std::string, std::string> after =
        test::TemporaryDirectory::snapshotOf(directory.path());
    EXPECT_EQ(after.erase(".unfinished-save.7"), 0u);
    std::map<std::string, std::string> expected = before;
    expected.erase(".unfinished-save.7");
    expected.erase(".first.7.tmp");
    EXPECT_EQ(after, expected);
}

const LaterChange kLaterChanges[] = {
    {"edited in place, smaller than both contents",
     [](const test::TemporaryDirectory& directory) { directory.write("first", "short"); },
     FileProblem::ChangedAfterACutShortSave},
    {"edited in place, of a size between them",
     [](const test::TemporaryDirectory& directory) {
         directory.write("first", std::string(kMixed.size(), 'e'));
     },
     FileProblem::ChangedAfterACutShortSave},
    {"saved by rename with what the save left",
     [](const test::TemporaryDirectory& directory) {
         directory.write("new first", kMixed);
         fs::rename(directory / "new first", directory / "first");
     },
     FileProblem::ChangedAfterACutShortSave},
};

INSTANTIATE_TEST_SUITE_P(Table, ALaterChange, ::testing::ValuesIn(kLaterChanges),
                         [](const auto& info) { return test::testNameOf(info.param.name); });

// A link put in the target's place, or in its folder's, leads the repair nowhere: the file it
// leads to keeps its content, even one that a cut-short save of the target could have left.
TEST_F(InterruptedSaves, ALinkInTheTargetsPlaceIsNotFollowed) {
    if (test::symbolicLinks() == test::Links::Unavailable) {
        GTEST_SKIP() << test::whyLinksAreNotShown();
    }
    const InPlaceSave save = cutShort(kMixed, true);
    directory.write("other-file", kMixed);
    fs::remove(directory / "first");
    {
        const test::SymbolicLink link("other-file", directory / "first");
        EXPECT_EQ(repairInterruptedSaves(directory.path()),
                  keptAt(save, FileProblem::ChangedAfterACutShortSave));
        EXPECT_EQ(directory.read("other-file"), kMixed);
        EXPECT_EQ(directory.read(".first.7.bak"), kOld);
    }

    // The save of sub/first, whose folder is then another's through a link; Wine follows a link
    // of a folder only as far as the test's own tools go.
    if (test::symbolicLinks() != test::Links::Shown) {
        return;
    }
    const test::TemporaryDirectory data;
    fs::create_directory(directory / "sub");
    fs::create_directory(directory / "elsewhere");
    test::TemporaryDirectory::writeFile(directory / "sub" / "first", kOld);
    InPlaceSave inSub{directory / "sub" / "first",
                      directory / "sub" / ".first.8.tmp",
                      directory / "sub" / ".first.8.bak",
                      kNew.size(),
                      identityOf(directory / "sub" / "first"),
                      blockDigests(kNew)};
    test::TemporaryDirectory::writeFile(data / ".unfinished-save.8", recordBytes(inSub));
    fs::permissions(data / ".unfinished-save.8", fs::perms::owner_read | fs::perms::owner_write);
    test::TemporaryDirectory::writeFile(directory / "elsewhere" / "first", kMixed);
    test::TemporaryDirectory::writeFile(directory / "elsewhere" / ".first.8.bak", kOld);
    fs::permissions(directory / "elsewhere" / ".first.8.bak",
                    fs::perms::owner_read | fs::perms::owner_write);
    fs::rename(directory / "sub", directory / "moved");
    const test::SymbolicLink folderLink("elsewhere", directory / "sub");
    EXPECT_EQ(repairInterruptedSaves(data.path()),
              keptAt(inSub, FileProblem::ChangedAfterACutShortSave));
    EXPECT_EQ(test::TemporaryDirectory::readFile(directory / "elsewhere" / "first"), kMixed);
}

// A record that names as its backup a file that is not one of the program's is dropped, and
// nothing it names is read or removed.
TEST_F(InterruptedSaves, ARecordNamingFilesNotTheProgramsTouchesNothing) {
    const test::TemporaryDirectory elsewhere;
    const auto backups = {
        std::pair{directory / "precious.txt.tmp", directory / "precious.txt"},
        std::pair{directory / ".other.7.tmp", directory / ".other.7.bak"},
        std::pair{elsewhere / ".first.7.tmp", elsewhere / ".first.7.bak"},
        std::pair{directory / ".first.7.tmp", elsewhere / ".first.7.bak"},
    };
    for (const auto& [being, backup] : backups) {
        directory.write("first", kMixed);
        for (const fs::path& file : {being, backup}) {
            test::TemporaryDirectory::writeFile(file, kOld);
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        }
        InPlaceSave save = saveOfFirst();
        save.backupBeingWritten = being;
        save.backup = backup;
        writeOwn(".unfinished-save.7", recordBytes(save));
        EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{})
            << backup;
        EXPECT_EQ(directory.read("first"), kMixed);
        EXPECT_TRUE(fs::exists(being) && fs::exists(backup)) << backup;
        EXPECT_FALSE(fs::exists(directory / ".unfinished-save.7"));
        fs::remove(being);
        fs::remove(backup);
    }
    EXPECT_EQ(directory.names(), kTargetsNames);
}

// A record that cannot tell the target unchanged, spoilt or of an earlier version, leaves the
// target as it is and the backup where it is, and says where.
TEST_F(InterruptedSaves, ARecordThatCannotTellLeavesTheTargetAndToldTheBackup) {
    const InPlaceSave save = saveOfFirst();
    const std::string record = recordBytes(save);
    for (const std::string& bytes :
         {record.substr(0, record.size() - 3), earlierRecordBytes(save)}) {
        writeOwn(".unfinished-save.7", bytes);
        writeOwn(".first.7.bak", kOld);
        directory.write("first", kMixed);
        EXPECT_EQ(repairInterruptedSaves(directory.path()),
                  keptAt(save, FileProblem::UncheckableCutShortSave));
        EXPECT_EQ(directory.read("second"), kMixed);
        EXPECT_EQ(directory.read(".first.7.bak"), kOld);
        fs::remove(directory / ".first.7.bak");
        EXPECT_EQ(directory.names(), kTargetsNames);
    }
}

// A later save of the file, through either name, ends its records; other files' records stay.
TEST_F(InterruptedSaves, ALaterSaveEndsTheRecordsOfTheSameFileOnly) {
    cutShort(kMixed, true);
    directory.write("third", kOld);
    InPlaceSave other{
        directory / "third", directory / ".third.8.tmp",      directory / ".third.8.bak",
        kNew.size(),         identityOf(directory / "third"), blockDigests(kNew)};
    writeOwn(".unfinished-save.8", recordBytes(other));
    writeOwn(".third.8.bak", kOld);
    replaceFileAtomically(directory / "second", "saved later", directory.path());
    EXPECT_EQ(directory.read("first"), "saved later");
    EXPECT_EQ(directory.names(), (std::set<std::string>{".third.8.bak", ".unfinished-save.8",
                                                        "first", "second", "third"}));
}

} // namespace
} // namespace zettori
