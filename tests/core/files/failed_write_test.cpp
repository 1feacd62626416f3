// Every way a write can fail, for every writer: the writer reports the target and the reason, and
// everything stays as it was, with no file of the writer's own left behind.
#include "documents/header_document.h"
#include "files/failing_writes.h"
#include "files/file_replacement.h"
#include "files/platform/file_error.h"
#include "files/special_files.h"
#include "test_names.h"
#include "text_lines.h"

#include <gtest/gtest.h>

namespace zettori::test {

// Records a gtest failure as well as answering false, so the log holds the error that came. An
// exception other than FileError passes through to the caller.
bool runHere(const std::function<void()>& write, std::error_code expected,
             const std::filesystem::path& target) {
    try {
        write();
    } catch (const FileError& error) {
        // A row may hold a generic code while the system throws its own. On Linux, 13 in the
        // system category does not equal 13 in the generic one, but it matches the condition
        // permission_denied, which the second comparison uses.
        const bool asExpected =
            error.operation() == FileOperation::Write && error.path() == target &&
            (error.code() == expected || error.code() == expected.default_error_condition());
        if (!asExpected) {
            ADD_FAILURE() << "failed with " << error.code() << ": " << error.what();
        }
        return asExpected;
    }
    ADD_FAILURE() << "did not fail";
    return false;
}

// gtest finds this through the argument's namespace, so it has to stand beside FailingWrite.
void PrintTo(const FailingWrite& row, std::ostream* out) {
    *out << row.name;
}

namespace {

namespace fs = std::filesystem;

// More than the small disk and the file size limit of the rows below take.
const std::u16string kLongText(100000, u'漢');

struct Writer {
    const char* name;
    std::function<void(const fs::path&)> write;
};

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

// The footer window's OK and Save As both replace their file with the box's bytes.
const Writer kWriters[] = {
    {"footer or document",
     [](const fs::path& target) {
         replaceFileAtomically(target, PrintLine(kLongText).bytes, target.parent_path());
     }},
    {"header",
     [](const fs::path& target) {
         HeaderDocument document;
         document.fields.Comment = kLongText;
         WriteHeader(target, document);
     }},
};

FailingTarget oldFile(const TemporaryDirectory& directory, const char* name) {
    directory.write(name, "old content\r\n");
    return {directory / name, directory.path(), nullptr};
}

std::vector<FailingWrite> portableFailingWrites() {
    return {
        {"directory",
         [](const TemporaryDirectory& directory, std::string&) -> std::optional<FailingTarget> {
             fs::create_directory(directory / "hed.dat");
             return FailingTarget{directory / "hed.dat", directory.path(), nullptr};
         },
         std::make_error_code(std::errc::is_a_directory)},
        {"read-only file",
         [](const TemporaryDirectory& directory, std::string&) -> std::optional<FailingTarget> {
             FailingTarget target = oldFile(directory, "doc.txt");
             fs::permissions(target.target,
                             fs::perms::owner_write | fs::perms::group_write |
                                 fs::perms::others_write,
                             fs::perm_options::remove);
             return target;
         },
         std::make_error_code(std::errc::permission_denied)},
        {"missing folder",
         [](const TemporaryDirectory& directory, std::string&) -> std::optional<FailingTarget> {
             // The watched folder is the parent that exists: its snapshot also shows whether the
             // writer created the missing folder.
             return FailingTarget{directory / "missing" / "doc.txt", directory.path(), nullptr};
         },
         std::make_error_code(std::errc::no_such_file_or_directory)},
    };
}

std::vector<FailingWrite> specialFileWrites() {
    std::vector<FailingWrite> rows;
    for (const SpecialFileKind& kind : specialFilesToReplace()) {
        // make is copied into the lambda because kind refers into the loop's own list, which is
        // gone by the time a test calls prepare.
        rows.push_back({kind.name,
                        [make = kind.make](const TemporaryDirectory& directory,
                                           std::string& skip) -> std::optional<FailingTarget> {
                            std::shared_ptr<SpecialFile> file = make(directory, skip);
                            if (!file) {
                                return std::nullopt;
                            }
                            // The shared pointer becomes the keeper, so the special file lives as
                            // long as the prepared target, through the write and both snapshots.
                            return FailingTarget{file->path(), directory.path(), file};
                        },
                        FileProblem::NotARegularFile});
    }
    return rows;
}

std::vector<FailingWrite> allFailingWrites() {
    std::vector<FailingWrite> rows = portableFailingWrites();
    // Each list is held in a variable, since begin and end must come from the same vector and each
    // call returns a new one.
    for (std::vector<FailingWrite> more : {specialFileWrites(), platformFailingWrites()}) {
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

class FailedWrite : public ::testing::TestWithParam<std::tuple<FailingWrite, Writer>> {};

TEST_P(FailedWrite, ReportsTheReasonAndChangesNothing) {
    const auto& [row, writer] = GetParam();
    const TemporaryDirectory directory;
    std::string skipReason;
    // Declared after the directory and so destroyed before it: the test lets go of the keeper
    // while the folder is still there.
    const std::optional<FailingTarget> prepared = row.prepare(directory, skipReason);
    if (!prepared) {
        GTEST_SKIP() << skipReason;
    }
    // Taken after prepare, so the target and whatever was set up for it count as the state to
    // keep.
    const auto before = TemporaryDirectory::snapshotOf(prepared->watchedFolder);
    // The row chooses its runner, runHere unless it names another. A failed expectation does not
    // end the test, so the folder is compared even after a wrong error.
    EXPECT_TRUE(row.run([&] { writer.write(prepared->target); }, row.expected, prepared->target))
        << "expected " << row.expected.message();
    EXPECT_EQ(TemporaryDirectory::snapshotOf(prepared->watchedFolder), before);
}

// gtest accepts only letters, digits and underscores in a name and wants each one unique. Row
// names have spaces and hyphens, as in "read-only file", so the pair goes through testNameOf.
std::string rowName(const ::testing::TestParamInfo<FailedWrite::ParamType>& info) {
    return testNameOf(std::get<0>(info.param).name + "_" + std::get<1>(info.param).name);
}

// Runs each row with each writer: the three portable rows alone give 3 x 2 = 6 tests.
INSTANTIATE_TEST_SUITE_P(EveryWayAndWriter, FailedWrite,
                         ::testing::Combine(::testing::ValuesIn(allFailingWrites()),
                                            ::testing::ValuesIn(kWriters)),
                         rowName);

} // namespace
} // namespace zettori::test
