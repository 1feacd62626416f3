// The repair at start of in-place saves cut short, from the states a cut-short save leaves: its
// record, its backup whole or not yet named, and the target old, mixed or new.
#include "files/in_place_save_record.h"
#include "files/interrupted_saves.h"
#include "files/platform/file_error.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old content, longer than the new one\r\n";
const std::string kNew = "new content\r\n";

TEST(InPlaceSaveRecords, ReadBackWhatTheyNameAndNothingOfOneCutShort) {
    const InPlaceSave save{fs::path(u8"C:/文書/readme\nnote.txt"), fs::path(u8"/a/.x.1.tmp"),
                           fs::path(u8"/a/.x.1.bak"), 18446744073709551615u};
    const std::string bytes = recordBytes(save);
    EXPECT_EQ(parseRecord(bytes), save);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(parseRecord(bytes.substr(0, size)), std::nullopt) << size;
    }
    EXPECT_EQ(parseRecord(bytes + bytes), std::nullopt);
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
// whole when backed up, and its first name is left as well when the copy was cut short.
class InterruptedSaves : public ::testing::Test {
protected:
    void SetUp() override {
        directory.write("first", kOld);
        fs::create_hard_link(directory / "first", directory / "second");
    }

    InPlaceSave cutShort(const std::string& target, bool backedUp) const {
        const InPlaceSave save{directory / "first", directory / ".first.7.tmp",
                               directory / ".first.7.bak", kNew.size()};
        directory.write(".unfinished-save.7", recordBytes(save));
        directory.write(".first.7.tmp", kOld.substr(0, 5));
        if (backedUp) {
            directory.write(".first.7.bak", kOld);
        }
        directory.write("first", target);
        return save;
    }

    const std::set<std::string> kTargetsNames{"first", "second"};
    test::TemporaryDirectory directory;
};

TEST_F(InterruptedSaves, GetTheirOldContentBackInPlaceAndLeaveNothing) {
    const std::string mixed = kNew + kOld.substr(kNew.size());
    for (const std::string& target : {mixed, kOld, kNew, kNew + kOld.substr(kNew.size(), 3)}) {
        cutShort(target, true);
        EXPECT_EQ(repairInterruptedSaves(directory.path()),
                  (std::vector<InterruptedSave>{{directory / "first", {}, {}}}));
        EXPECT_EQ(directory.read("second"), kOld) << "the names no longer share the file";
        EXPECT_EQ(directory.names(), kTargetsNames);
    }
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
    const InPlaceSave save{directory / "first", directory / ".first.7.tmp",
                           directory / ".first.7.bak", kNew.size()};
    const std::string record = recordBytes(save);
    directory.write(".unfinished-save.7", record.substr(0, record.size() - 3));
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_EQ(directory.read("first"), kOld);
    EXPECT_EQ(directory.names(), kTargetsNames);
}

// A target that another program changed since, or that is gone, keeps what it has; the user
// learns where the old content is, which stays whole.
TEST_F(InterruptedSaves, TellWhereTheOldContentIsWhereItCannotGoBack) {
    const std::string changed = kOld + "and a line written later\r\n";
    const InPlaceSave save = cutShort(changed, true);
    const InterruptedSave told{save.target, save.backup, FileProblem::ChangedAfterACutShortSave};
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{told});
    EXPECT_EQ(directory.read("first"), changed);
    EXPECT_EQ(directory.read(".first.7.bak"), kOld);
    fs::remove(directory / ".first.7.bak");
    EXPECT_EQ(directory.names(), kTargetsNames);

    cutShort(kNew, true);
    fs::remove(directory / "first");
    fs::remove(directory / "second");
    const InterruptedSave gone{save.target, save.backup,
                               std::make_error_code(std::errc::no_such_file_or_directory)};
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{gone});
    EXPECT_EQ(directory.read(".first.7.bak"), kOld);
    EXPECT_EQ(directory.names(), std::set<std::string>{".first.7.bak"});
}

} // namespace
} // namespace zettori
