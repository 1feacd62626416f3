// Windows side: GetKeyValue against the real registry and the start of a real program.
#include "fake_registry.h"
#include "start_sys_info.h"
#include "system_services.h"
#include "temporary_directory.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

namespace zettori::info {
namespace {

namespace fs = std::filesystem;

// A key of the test's own below HKEY_CURRENT_USER, removed with its values afterwards.
class RealRegistry : public ::testing::Test {
protected:
    // RegCreateKeyExA opens the key if an earlier run left it behind, so SetUp succeeds either
    // way. The ASSERT_EQ keeps the test body from running without a valid m_key.
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &m_key, nullptr),
                  ERROR_SUCCESS);
    }
    // The handle is closed before RegDeleteTreeA removes the key by its path, together with the
    // values the test set.
    void TearDown() override {
        RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    }
    // Writes exactly data.size() bytes and adds no terminating zero, so a string that needs one
    // must carry it in data and in its length: the 29 characters of the msinfo32 path are passed
    // as 30 bytes.
    void set(const char* name, DWORD type, const std::string& data) {
        ASSERT_EQ(RegSetValueExA(m_key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }
    // KeyHandle stands for the HKEY itself, so the predefined root is passed on by a plain cast.
    bool read(const char16_t* name, std::u16string& value) {
        return GetKeyValue(*registry, reinterpret_cast<KeyHandle>(HKEY_CURRENT_USER), kKeyName,
                           name, value);
    }

    static constexpr const char* kKey = "Software\\ZettoriTest";
    static constexpr const char16_t* kKeyName = u"Software\\ZettoriTest";
    std::unique_ptr<Registry> registry = systemRegistry();
    HKEY m_key = nullptr;
};

TEST_F(RealRegistry, ReadsStringsNumbersAndKeepsOtherTypes) {
    set("text", REG_SZ, std::string("C:\\Program Files\\msinfo32.exe\0", 30));
    set("one", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
    set("258", REG_DWORD, std::string("\x02\x01\x00\x00", 4));
    set("expand", REG_EXPAND_SZ, std::string("%SystemRoot%\0", 13));
    std::u16string value = u"kept";
    EXPECT_TRUE(read(u"text", value));
    EXPECT_EQ(value, u"C:\\Program Files\\msinfo32.exe");
    EXPECT_TRUE(read(u"one", value));
    EXPECT_EQ(value, u"1");
    // REG_DWORD bytes are little-endian: 02 01 00 00 is 2 + 1 * 256 = 258, which comes back as
    // decimal text.
    EXPECT_TRUE(read(u"258", value));
    EXPECT_EQ(value, u"258");
    // REG_EXPAND_SZ is neither text nor number here: the read reports success and leaves value
    // alone, which only a preset text can show.
    value = u"kept";
    EXPECT_TRUE(read(u"expand", value));
    EXPECT_EQ(value, u"kept");
}

TEST_F(RealRegistry, MissingKeyAndValueAndAFullBuffer) {
    set("full text", REG_SZ, std::string(1024, 'x'));
    set("full data", REG_BINARY, std::string(1024, 'x'));
    // The old text makes it visible that a failed read empties value, unlike the successful read
    // of another type.
    std::u16string value = u"old";
    EXPECT_FALSE(read(u"missing", value));
    EXPECT_EQ(value, u"");
    value = u"old";
    EXPECT_FALSE(GetKeyValue(*registry, reinterpret_cast<KeyHandle>(HKEY_CURRENT_USER),
                             u"Software\\ZettoriTest\\Missing", u"text", value));
    EXPECT_EQ(value, u"");
    // 1024 bytes without a zero byte: the ANSI query of a string wants room for one and fails;
    // other data arrives whole and fills the buffer.
    EXPECT_FALSE(read(u"full text", value));
    EXPECT_THROW(read(u"full data", value), RegistryValueTooLong);
}

TEST(WindowsProgramStart, StartsAProgramByItsPath) {
    const test::TemporaryDirectory directory;
    const fs::path folder = directory / "folder with spaces";
    fs::create_directory(folder);
    const fs::path program = folder / "marker program.exe";
    // Both the folder and the program have spaces in their names, so a path split at a space would
    // start nothing.
    ASSERT_TRUE(CopyFileW(fs::path(ZETTORI_MARKER_PROGRAM).c_str(), program.c_str(), FALSE));
    EXPECT_TRUE(systemProgramStart()->start(program.u16string()));
    const fs::path marker = folder / "started.marker";
    // The program runs on its own after start returns, so the marker is polled for at most 200 *
    // 50 ms = 10 s.
    for (int wait = 0; wait < 200 && !fs::exists(marker); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(fs::exists(marker));
    // Windows refuses to delete a running program's file, and the marker appears before the
    // process has ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let it end before cleaning up
}

TEST(WindowsProgramStart, PathOfNoProgramEndsInTheMessage) {
    test::FakeRegistry registry;
    // The recorded path leads to no program and the callback below answers false for every path,
    // so StartSysInfo has nothing to start and gives false.
    registry.set("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                 {kStringType, std::string("C:\\no\\such\\msinfo32.exe\0", 25)});
    const std::unique_ptr<ProgramStart> programStart = systemProgramStart();
    EXPECT_FALSE(
        StartSysInfo({registry, *programStart, [](const std::u16string&) { return false; }}));
}

} // namespace
} // namespace zettori::info
