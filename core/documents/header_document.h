#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zettori {

// The ten texts of the header document, in the order they are written.
struct HeaderFields {
    std::u16string Title;
    std::u16string FileName;
    std::u16string ContentFiles;
    std::u16string Category;
    std::u16string Author;
    std::u16string FileFormat;
    std::u16string OperatingEnvironment;
    std::u16string ProductionEnvironment;
    std::u16string ReprintTerms;
    std::u16string Comment;
};

// One of the nine labelled field lines: its label is 8 columns wide in code page 932.
struct FieldLine {
    std::u16string_view label;
    std::u16string HeaderFields::*field;
};

inline constexpr std::array<FieldLine, 9> kFieldLines{{
    {u" ﾀｲﾄﾙ名 ", &HeaderFields::Title},
    {u" ﾌｧｲﾙ名 ", &HeaderFields::FileName},
    {u"内容ﾌｧｲﾙ", &HeaderFields::ContentFiles},
    {u" 種  別 ", &HeaderFields::Category},
    {u" 作  者 ", &HeaderFields::Author},
    {u"ﾌｧｲﾙ形式", &HeaderFields::FileFormat},
    {u"動作環境", &HeaderFields::OperatingEnvironment},
    {u"制作環境", &HeaderFields::ProductionEnvironment},
    {u" 転  載 ", &HeaderFields::ReprintTerms},
}};

struct BracketStyle {
    std::u16string_view listText;
    std::u16string_view openingMark;
    std::u16string_view closingMark;
};

inline constexpr std::array<BracketStyle, 9> kBracketStyles{{
    {u"【..】", u"【", u"】"},
    {u"《..》", u"《", u"》"},
    {u"｢..｣", u"｢", u"｣"},
    {u"『..』", u"『", u"』"},
    {u"(..)", u"(", u")"},
    {u"[..]", u"[", u"]"},
    {u"≪..≫", u"≪", u"≫"},
    {u"〔..〕", u"〔", u"〕"},
    {u"{..}", u"{", u"}"},
}};

inline constexpr std::array<std::u16string_view, 10> kSeparatorPatterns{
    u"----", u"====", u"=-=-", u"☆☆", u"★★", u"☆★", u"****", u"※※", u"####", u"＃＃",
};

inline constexpr std::u16string_view kInitialComment = u"コメント：\r\n";

// A separator line is this many copies of the pattern; the date starts after this many spaces.
inline constexpr std::size_t kSeparatorCopies = 19;
inline constexpr std::size_t kDateIndent = 65;

// Sets the marks from the bracket style whose list text equals listText exactly; a text that
// names no style leaves them as they were.
void ApplyBracketStyle(std::u16string_view listText, std::u16string& LeftMark,
                       std::u16string& RightMark);

// Everything the header document is made of, taken at the moment it is written.
struct HeaderDocument {
    HeaderFields fields;
    std::u16string separatorPattern;
    std::u16string leftMark;
    std::u16string rightMark;
    std::u16string date; // the current date as short date text
};

// The document's bytes in code page 932: separator, nine field lines, separator, date line,
// comment, each followed by CR LF. The separator line is 19 copies of the pattern's own bytes.
std::string buildHeaderDocument(const HeaderDocument& document);

std::filesystem::path headerPath(const std::filesystem::path& directory);

// Replaces the file at path, in the program's data folder, with the header document and gives the
// bytes it wrote, which the preview reads back rather than the file, since another copy of the
// program may have replaced it in between; throws FileError.
std::string WriteHeader(const std::filesystem::path& path, const HeaderDocument& document);

} // namespace zettori
