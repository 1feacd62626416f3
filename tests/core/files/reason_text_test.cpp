#include "files/platform/file_error.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

// The windows are Japanese, so the program's own reasons are too.
TEST(ReasonText, OfTheProgramsOwnReasonsIsJapanese) {
    EXPECT_EQ(reasonText(FileProblem::NotARegularFile), u"通常のファイルではありません。");
}

// The system's words are a sentence of their own, without the line end some systems add.
TEST(ReasonText, OfTheSystemsReasonsIsItsOwnWords) {
    for (const std::errc reason : {std::errc::no_such_file_or_directory,
                                   std::errc::permission_denied, std::errc::no_space_on_device}) {
        const std::u16string text = reasonText(std::make_error_code(reason));
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(text.ends_with(u"\n"));
    }
}

} // namespace
} // namespace zettori
