#pragma once

// The ways a write fails, as one table for every writer of the program: each row prepares a
// target that the write must fail on, and the write must leave everything as it was.
#include "temporary_directory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace zettori::test {

// A target prepared for a failing write, and what keeps it so while the write runs.
struct FailingTarget {
    std::filesystem::path target;
    std::filesystem::path watchedFolder; // where nothing may change; the target's folder
    std::shared_ptr<void> keeper;        // a mount, a FIFO's writer, a held handle
};

// Runs the write and answers whether it failed with FileError for the expected reason, naming
// the target.
using WriteRunner = std::function<bool(const std::function<void()>& write, std::error_code expected,
                                       const std::filesystem::path& target)>;

// The write in this process.
bool runHere(const std::function<void()>& write, std::error_code expected,
             const std::filesystem::path& target);

struct FailingWrite {
    std::string name;
    // Nothing, with the reason in skipReason, where this test run cannot prepare it.
    std::function<std::optional<FailingTarget>(const TemporaryDirectory&, std::string& skipReason)>
        prepare;
    std::error_code expected;
    WriteRunner run = runHere;
};

void PrintTo(const FailingWrite& row, std::ostream* out);

// The rows that only this system has.
std::vector<FailingWrite> platformFailingWrites();

} // namespace zettori::test
