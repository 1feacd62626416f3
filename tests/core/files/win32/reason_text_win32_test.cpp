// Windows side: the reasons in the system's own words, in its language.
#include "files/platform/file_error.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <windows.h>

namespace zettori {
namespace {

// A portable reason reads as the Windows error that says the same.
TEST(ReasonTextWindows, OfAPortableReasonIsTheMatchingWindowsWords) {
    EXPECT_EQ(reasonText(std::make_error_code(std::errc::no_such_file_or_directory)),
              reasonText({ERROR_FILE_NOT_FOUND, std::system_category()}));
    EXPECT_EQ(reasonText(std::make_error_code(std::errc::permission_denied)),
              reasonText({ERROR_ACCESS_DENIED, std::system_category()}));
}

// A file that another program holds open is told as such, whatever words the system has.
TEST(ReasonTextWindows, OfAFileHeldByAnotherProgramSaysSo) {
    for (const DWORD error : {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION}) {
        EXPECT_EQ(reasonText({static_cast<int>(error), std::system_category()}),
                  u"ほかのプログラムがこのファイルを使用中です。")
            << error;
    }
    EXPECT_NE(reasonText({ERROR_ACCESS_DENIED, std::system_category()}),
              u"ほかのプログラムがこのファイルを使用中です。");
}

bool isJapaneseSentence(const std::u16string& text) {
    const bool hasKana = std::any_of(text.begin(), text.end(),
                                     [](char16_t c) { return c >= u'\u3041' && c <= u'\u30FF'; });
    return hasKana && text.ends_with(u"。");
}

// Windows words its messages differently from one version to the next, and Wine differently
// again, so the test asks for a Japanese sentence, not for its words. Under Wine the language
// follows LC_ALL, which the tests set to ja_JP.UTF-8 as on a Japanese Windows.
TEST(ReasonTextWindows, IsJapaneseOnAJapaneseSystem) {
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE) {
        GTEST_SKIP() << "the system's language here is not Japanese";
    }
    for (const std::error_code reason :
         {std::error_code(ERROR_FILE_NOT_FOUND, std::system_category()),
          std::make_error_code(std::errc::no_space_on_device),
          std::make_error_code(std::errc::permission_denied)}) {
        const std::u16string text = reasonText(reason);
        EXPECT_TRUE(isJapaneseSentence(text)) << reason.message();
    }
}

} // namespace
} // namespace zettori
