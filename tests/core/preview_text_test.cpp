/*
 * Checks how the preview joins header and footer into lines ended by CR LF, and what happens to
 * the folder when either file is missing.
 */
#include "file_error.h"
#include "preview_text.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

class PreviewText : public ::testing::Test {
protected:
    std::u16string preview() {
        return buildPreviewText(directory / "hed.dat", directory / "fot.dat");
    }

    test::TemporaryDirectory directory;
};

TEST_F(PreviewText, FooterFollowsTheHeaderDirectly) {
    // A last line without an end gains one, as in the third row, but an empty footer adds no line.
    const std::pair<std::string, std::u16string> footers[] = {
        {"", u"h\r\n"},
        {"f1\r\nf2\r\n", u"h\r\nf1\r\nf2\r\n"},
        {"f1\r\nf2", u"h\r\nf1\r\nf2\r\n"},
        {"\r\nf\r\n\r\n", u"h\r\n\r\nf\r\n\r\n"},
        {"f1\rf2\r\n", u"h\r\nf1\r\nf2\r\n"}, // a lone CR ends a footer line, the header stays
        {"\r", u"h\r\n\r\n"},
    };
    // The rows share one folder, so both files are written anew for each.
    for (const auto& [footer, expected] : footers) {
        directory.write("hed.dat", "h\r\n");
        directory.write("fot.dat", footer);
        EXPECT_EQ(preview(), expected);
    }
}

TEST_F(PreviewText, MissingFooterIsMadeEmpty) {
    directory.write("hed.dat", "h");
    EXPECT_EQ(preview(), u"h\r\n");
    EXPECT_EQ(directory.read("fot.dat"), "");
}

TEST_F(PreviewText, UnreadableHeaderMakesNoFooter) {
    // The header is missing here, and the empty folder shows that the failure came before a footer
    // was made.
    EXPECT_THROW(preview(), FileError);
    EXPECT_TRUE(directory.names().empty());
}

} // namespace
} // namespace zettori
