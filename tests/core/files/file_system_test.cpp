#include "documents/footer_file.h"
#include "documents/header_reading.h"
#include "files/platform/file_attributes.h"
#include "files/platform/file_error.h"
#include "files/platform/file_in_pieces.h"
#include "files/platform/file_io.h"
#include "files/platform/program_directory.h"
#include "files/special_files.h"
#include "temporary_directory.h"
#include "test_names.h"

#include <gtest/gtest.h>

namespace zettori::platform {
namespace {

namespace fs = std::filesystem;

class FileSystem : public ::testing::Test {
protected:
    test::TemporaryDirectory directory;

    template <typename Operation> FileError errorOf(Operation operation) {
        try {
            operation();
        } catch (const FileError& error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        return FileError(FileOperation::Read, {}, {});
    }
};

TEST_F(FileSystem, FileExistsCountsPlainFilesOnly) {
    directory.write("plain", "x");
    fs::create_directory(directory / "folder");
    EXPECT_TRUE(FileExists(directory / "plain"));
    EXPECT_FALSE(FileExists(directory / "missing"));
    EXPECT_FALSE(FileExists(directory / "folder"));
}

TEST_F(FileSystem, ReadsTheWholeFile) {
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    directory.write("data", bytes);
    EXPECT_EQ(readFileIfPresent(directory / "data"), bytes);
    directory.write("empty", "");
    EXPECT_EQ(readFileIfPresent(directory / "empty"), "");
    EXPECT_EQ(readFileIfPresent(directory / "missing"), std::nullopt);
}

TEST_F(FileSystem, ReadsTheStartOfAFile) {
    const std::string bytes(100000, 'x');
    directory.write("data", bytes);
    EXPECT_EQ(readFileStartIfPresent(directory / "data", 10), bytes.substr(0, 10));
    EXPECT_EQ(readFileStartIfPresent(directory / "data", 0), "");
    EXPECT_EQ(readFileStartIfPresent(directory / "data", bytes.size()), bytes);
    EXPECT_EQ(readFileStartIfPresent(directory / "data", bytes.size() + 1), bytes);
    EXPECT_EQ(readFileStartIfPresent(directory / "missing", 10), std::nullopt);
}

// Pieces of any size, one byte or larger than the file, give the file's bytes in their order,
// and nothing once it has ended; a missing file reads as an empty one.
TEST_F(FileSystem, ReadsAFileInPieces) {
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 13);
    }
    directory.write("data", bytes);
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{4096}, std::size_t{99999}, bytes.size(), bytes.size() + 1}) {
        FileInPieces file(directory / "data");
        EXPECT_EQ(file.sizeWhenOpened(), 0u);
        std::string read;
        for (std::string piece = file.next(size); !piece.empty(); piece = file.next(size)) {
            EXPECT_TRUE(piece.size() == size || read.size() + piece.size() == bytes.size());
            read += piece;
        }
        EXPECT_EQ(read, bytes) << size;
        EXPECT_EQ(file.sizeWhenOpened(), bytes.size());
        EXPECT_EQ(file.next(size), "");
    }
    EXPECT_EQ(FileInPieces(directory / "missing").next(10), "");
}

// Every way a read can fail, for every reader: the error names the operation, the path and the
// system's reason, in its fields and in its text.
struct FailingRead {
    std::string name;
    std::function<std::shared_ptr<test::SpecialFile>(const test::TemporaryDirectory&,
                                                     std::string& skip)>
        prepare;
    std::error_code expected;
};

void PrintTo(const FailingRead& row, std::ostream* out) {
    *out << row.name;
}

std::vector<FailingRead> failingReads() {
    // A missing file is no failure for either reader: the footer is made empty, and the other
    // reader tells it apart from an empty file.
    std::vector<FailingRead> rows = {
        {"directory",
         [](const test::TemporaryDirectory& directory, std::string&) {
             fs::create_directory(directory / "folder.dat");
             return std::make_shared<test::SpecialFileAt>(directory / "folder.dat");
         },
         std::make_error_code(std::errc::is_a_directory)},
    };
    for (const test::SpecialFileKind& kind : test::specialFilesToRead()) {
        rows.push_back(
            {kind.name,
             [make = kind.make](const test::TemporaryDirectory& directory, std::string& skip) {
                 return std::shared_ptr<test::SpecialFile>(make(directory, skip));
             },
             FileProblem::NotARegularFile});
    }
    return rows;
}

struct Reader {
    const char* name;
    std::function<void(const fs::path& file, const test::TemporaryDirectory& directory)> read;
};

// The program reads files in these ways: the footer for the footer window, which makes a
// missing one empty first, and the same a piece at a time for the preview; a file that may be
// missing, as the footer window reads its file again before OK writes over it; the start of such a
// file; and the header document that the last preview left.
const Reader kReaders[] = {
    {"footer", [](const fs::path& file, const auto&) { readFooterBytes(file); }},
    {"footer in pieces", [](const fs::path& file, const auto&) { FooterInPieces(file).next(10); }},
    {"if present", [](const fs::path& file, const auto&) { readFileIfPresent(file); }},
    {"start", [](const fs::path& file, const auto&) { readFileStartIfPresent(file, 10); }},
    {"header document", [](const fs::path& file, const auto&) { readHeaderDocument(file); }},
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

using ReadCase = std::tuple<FailingRead, Reader>;

std::vector<ReadCase> readCases() {
    std::vector<ReadCase> cases;
    for (const FailingRead& row : failingReads()) {
        for (const Reader& reader : kReaders) {
            cases.emplace_back(row, reader);
        }
    }
    return cases;
}

class FailedRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FailedRead, NamesTheOperationThePathAndTheReason) {
    const auto& [row, reader] = GetParam();
    const test::TemporaryDirectory directory;
    std::string skipReason;
    const std::shared_ptr<test::SpecialFile> file = row.prepare(directory, skipReason);
    if (!file) {
        GTEST_SKIP() << skipReason;
    }
    try {
        reader.read(file->path(), directory);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.operation(), FileOperation::Read);
        EXPECT_TRUE(error.code() == row.expected ||
                    error.code() == row.expected.default_error_condition())
            << error.code() << ": " << error.what();
        EXPECT_EQ(error.path(), file->path());
        const std::string what = error.what();
        EXPECT_NE(what.find(file->path().filename().string()), std::string::npos) << what;
        EXPECT_NE(what.find(error.code().message()), std::string::npos) << what;
    }
}

std::string readName(const ::testing::TestParamInfo<FailedRead::ParamType>& info) {
    return test::testNameOf(std::get<0>(info.param).name + "_" + std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(EveryWayAndReader, FailedRead, ::testing::ValuesIn(readCases()), readName);

TEST_F(FileSystem, CreateEmptyFileIfMissingKeepsWhatIsThere) {
    createEmptyFileIfMissing(directory / "new");
    EXPECT_EQ(directory.read("new"), "");
    directory.write("old", "content");
    createEmptyFileIfMissing(directory / "old");
    EXPECT_EQ(directory.read("old"), "content");
    const FileError error = errorOf([&] { createEmptyFileIfMissing(directory / "no" / "file"); });
    EXPECT_EQ(error.operation(), FileOperation::Create);
}

TEST_F(FileSystem, ProgramDirectoryHoldsTheRunningProgram) {
    EXPECT_TRUE(fs::equivalent(ProgramDirectory(), ZETTORI_TEST_BINARY_DIR));
}

} // namespace
} // namespace zettori::platform
