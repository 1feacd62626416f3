/*
 * Checks which registry keys StartSysInfo reads, which paths it tests and starts, and how
 * GetKeyValue turns stored values into text. The fixture joins a fake registry, a recording
 * program start and a set of existing files; a test fills these, calls startSysInfo and compares
 * what was recorded. Several tests also ask that openCount be zero, so that keys are closed after
 * success, failure and an exception alike.
 */
#include "fake_registry.h"
#include "start_sys_info.h"

#include <gtest/gtest.h>
#include <set>

namespace zettori::info {
namespace {

const std::string kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

class RecordingProgramStart : public ProgramStart {
public:
    bool start(const std::u16string& path) override {
        started.push_back(path);
        return startable.count(path) != 0;
    }
    std::set<std::u16string> startable;
    std::vector<std::u16string> started;
};

class SystemInformation : public ::testing::Test {
protected:
    bool startSysInfo() {
        return StartSysInfo({registry, programStart, [this](const std::u16string& path) {
                                 testedPaths.push_back(path);
                                 return existing.count(path) != 0;
                             }});
    }

    test::FakeRegistry registry;
    RecordingProgramStart programStart;
    std::set<std::u16string> existing;
    std::vector<std::u16string> testedPaths;
};

TEST_F(SystemInformation, StartsThePathOfTheFirstLookupWithoutTheSecond) {
    // The length is given because the string holds a zero byte that belongs to the value: 21
    // characters and the zero make 22.
    registry.set(kPathKey, "PATH", {kStringType, std::string("C:\\Tools\\msinfo32.exe\0", 22)});
    registry.set(kFolderKey, "MSINFO", {kStringType, std::string("C:\\Other\0", 9)});
    programStart.startable = {u"C:\\Tools\\msinfo32.exe"};
    EXPECT_TRUE(startSysInfo());
    EXPECT_EQ(programStart.started, std::vector<std::u16string>{u"C:\\Tools\\msinfo32.exe"});
    EXPECT_EQ(registry.openedKeys, std::vector<std::string>{kPathKey});
    // The path of the first lookup is started without asking whether the file exists.
    EXPECT_TRUE(testedPaths.empty());
    EXPECT_EQ(registry.openCount, 0);
    EXPECT_EQ(registry.accessMasks, std::vector<std::uint32_t>{kReadAccess});
}

TEST_F(SystemInformation, MissingProgramOfTheFirstLookupFailsWithoutTheSecond) {
    registry.set(kPathKey, "PATH", {kStringType, std::string("C:\\gone.exe\0", 12)});
    registry.set(kFolderKey, "MSINFO", {kStringType, std::string("C:\\Other\0", 9)});
    EXPECT_FALSE(startSysInfo());
    // A value that was found settles the choice: its failed start is not followed by the second
    // lookup.
    EXPECT_EQ(programStart.started, std::vector<std::u16string>{u"C:\\gone.exe"});
    EXPECT_EQ(registry.openedKeys.size(), 1u);
}

TEST_F(SystemInformation, SecondLookupNamesTheFolderOfTheProgram) {
    const std::pair<std::string, std::u16string> folders[] = {
        {"C:\\Program Files\\MSInfo", u"C:\\Program Files\\MSInfo\\MSINFO32.EXE"},
        {"C:\\MSInfo\\", u"C:\\MSInfo\\\\MSINFO32.EXE"}, // a trailing backslash is doubled
    };
    for (const auto& [folder, program] : folders) {
        // openedKeys grows with each lookup, so every round needs a new registry for the
        // comparison below.
        registry = test::FakeRegistry{};
        registry.set(kFolderKey, "MSINFO", {kStringType, folder + '\0'});
        existing = {program};
        programStart.startable = {program};
        programStart.started.clear();
        EXPECT_TRUE(startSysInfo());
        EXPECT_EQ(programStart.started, std::vector<std::u16string>{program});
        EXPECT_EQ(registry.openedKeys, (std::vector<std::string>{kPathKey, kFolderKey}));
    }
}

TEST_F(SystemInformation, NothingToStartFails) {
    EXPECT_FALSE(startSysInfo()); // neither lookup has a value
    registry.set(kFolderKey, "MSINFO", {kStringType, std::string("C:\\Empty\0", 9)});
    EXPECT_FALSE(startSysInfo()); // the folder holds no MSINFO32.EXE
    EXPECT_EQ(testedPaths.back(), u"C:\\Empty\\MSINFO32.EXE");
    EXPECT_TRUE(programStart.started.empty());
}

TEST_F(SystemInformation, OtherValueTypeGivesAnEmptyPathThatCannotStart) {
    // Type 2 is one that GetKeyValue does not convert. The lookup still succeeds and leaves the
    // path empty, so StartSysInfo tries to start an empty path.
    registry.set(kPathKey, "PATH", {2, std::string("%SystemRoot%\\msinfo32.exe\0", 26)});
    EXPECT_FALSE(startSysInfo());
    EXPECT_EQ(programStart.started, std::vector<std::u16string>{u""});
}

TEST_F(SystemInformation, ValueFillingTheWholeBufferFails) {
    // GetKeyValue throws for a value without a zero byte; here that ends in false, with the key
    // closed and nothing started.
    registry.set(kPathKey, "PATH", {kStringType, std::string(1024, 'x')});
    EXPECT_FALSE(startSysInfo());
    EXPECT_TRUE(programStart.started.empty());
    EXPECT_EQ(registry.openCount, 0);
}

TEST(GetKeyValue, ReadsStringsAndNumbers) {
    test::FakeRegistry registry;
    registry.set("k", "one", {kNumberType, std::string("\x01\x00\x00\x00", 4)});
    // Numbers are stored with the low byte first: 0x02 + 0x01 * 256 = 258.
    registry.set("k", "258", {kNumberType, std::string("\x02\x01\x00\x00", 4)});
    // In code page 932 each of the two characters takes two bytes; the zero makes five.
    registry.set("k", "text", {kStringType, std::string("\x8A\xBF\x8E\x9A\0", 5)});
    // A type that is neither text nor number gives success and leaves the caller's text as it was.
    registry.set("k", "binary", {3, std::string("\x01\x02", 2)});
    const std::pair<const char16_t*, std::u16string> values[] = {
        {u"one", u"1"}, {u"258", u"258"}, {u"text", u"漢字"}, {u"binary", u"kept"}};
    for (const auto& [name, expected] : values) {
        std::u16string value = u"kept";
        EXPECT_TRUE(GetKeyValue(registry, kLocalMachine, u"k", name, value));
        EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(registry.openCount, 0);
}

TEST(GetKeyValue, MissingKeyOrValueEmptiesTheText) {
    test::FakeRegistry registry;
    registry.set("k", "v", {kStringType, std::string("x\0", 2)});
    // Not empty at the start, and set again before the second call, so that the clearing is seen
    // each time.
    std::u16string value = u"old";
    EXPECT_FALSE(GetKeyValue(registry, kLocalMachine, u"missing", u"v", value));
    EXPECT_EQ(value, u"");
    value = u"old";
    EXPECT_FALSE(GetKeyValue(registry, kLocalMachine, u"k", u"missing", value));
    EXPECT_EQ(value, u"");
    EXPECT_EQ(registry.openCount, 0);
}

TEST(GetKeyValue, ValueWithoutZeroByteIsAnError) {
    test::FakeRegistry registry;
    registry.set("k", "v", {kStringType, std::string(1024, 'x')});
    std::u16string value;
    EXPECT_THROW(GetKeyValue(registry, kLocalMachine, u"k", u"v", value), RegistryValueTooLong);
    // Zero here shows that the key is closed although the call threw.
    EXPECT_EQ(registry.openCount, 0);
}

} // namespace
} // namespace zettori::info
