// In-place saves killed at random moments: while the old content is copied, while the new one is
// written, and anywhere in the save. After each kill, the next start leaves the target whole, with
// its old or its new content, or tells; no backup and no record piles up. The seed is fixed, so
// that every run kills at much the same moments.
#include "files/file_replacement.h"
#include "files/interrupted_saves.h"
#include "temporary_directory.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillsOfEachKind = 8;
// Longer than copying or writing the contents below takes.
constexpr std::chrono::microseconds kLongestStep(4000);

std::string content(char letter, std::size_t size) {
    std::string bytes(size, letter);
    for (std::size_t line = 79; line < size; line += 80) {
        bytes[line] = '\n';
    }
    return bytes;
}

// Starts the save in a child process and kills it once moment has come, or lets it end.
void saveKilledAt(const fs::path& target, const std::string& bytes, const fs::path& dataFolder,
                  const std::function<void()>& moment) {
    const pid_t child = ::fork();
    if (child == 0) {
        replaceFileAtomically(target, bytes, dataFolder);
        ::_exit(0);
    }
    if (moment) {
        moment();
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

// How long a whole save takes here, so that the kills anywhere fall all over it.
Clock::duration medianSave(const fs::path& target, const std::string& oldContent,
                           const std::string& newContent, const fs::path& dataFolder) {
    std::array<Clock::duration, 3> saves{};
    for (Clock::duration& save : saves) {
        test::TemporaryDirectory::writeFile(target, oldContent);
        const Clock::time_point start = Clock::now();
        saveKilledAt(target, newContent, dataFolder, {});
        save = Clock::now() - start;
    }
    std::sort(saves.begin(), saves.end());
    return saves[1];
}

void waitUntil(const std::function<bool()>& condition) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (!condition() && Clock::now() < deadline) {
    }
}

// The copy of the old content has begun once the target has a side file.
bool aSideFileIsIn(const fs::path& folder) {
    std::error_code ignored;
    for (fs::directory_iterator entry(folder, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
        if (entry->path().filename().string().starts_with(".doc.")) {
            return true;
        }
    }
    return false;
}

bool startsWith(const fs::path& file, char letter) {
    char first = 0;
    const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool read = ::pread(handle, &first, 1, 0) == 1;
    ::close(handle);
    return read && first == letter;
}

TEST(InPlaceSavesKilled, LeaveTheTargetWholeOrTellAndNothingBehind) {
    const std::string oldContent = content('o', 6u << 20);
    const std::string newContent = content('n', 4u << 20);
    const test::TemporaryDirectory directory;
    const test::TemporaryDirectory data;
    const fs::path target = directory / "doc";
    directory.write("doc", oldContent);
    fs::create_hard_link(target, directory / "other name");
    const Clock::duration wholeSave = medianSave(target, oldContent, newContent, data.path());
    ASSERT_EQ(directory.read("other name"), newContent);

    std::mt19937 random(20);
    std::uniform_int_distribution<Clock::rep> anywhere(0, wholeSave.count() * 5 / 4);
    std::uniform_int_distribution<std::chrono::microseconds::rep> inAStep(0, kLongestStep.count());
    const auto after = [&](const std::function<bool()>& begun) {
        return [&, begun] {
            waitUntil(begun);
            std::this_thread::sleep_for(std::chrono::microseconds(inAStep(random)));
        };
    };
    const std::function<void()> moments[] = {
        after([&] { return aSideFileIsIn(directory.path()); }),
        after([&] { return startsWith(target, 'n'); }),
        [&] { std::this_thread::sleep_for(Clock::duration(anywhere(random))); },
    };
    std::map<std::string, int> ends;
    for (int kill = 0; kill < 3 * kKillsOfEachKind; ++kill) {
        directory.write("doc", oldContent); // the same file, so the second name stays
        saveKilledAt(target, newContent, data.path(), moments[kill % 3]);
        const std::vector<InterruptedSave> found = repairInterruptedSaves(data.path());
        const std::string now = directory.read("other name");
        EXPECT_TRUE(now == oldContent || now == newContent) << "kill " << kill;
        for (const InterruptedSave& save : found) {
            EXPECT_EQ(save.target, target);
            EXPECT_EQ(save.oldContent, fs::path()) << "kill " << kill << ": " << save.reason;
            EXPECT_TRUE(now == oldContent);
        }
        EXPECT_EQ(directory.names(), (std::set<std::string>{"doc", "other name"})) << kill;
        EXPECT_TRUE(data.names().empty()) << "kill " << kill;
        ++ends[!found.empty() ? "repaired" : now == oldContent ? "old" : "new"];
    }
    for (const auto& [end, kills] : ends) {
        ::testing::Test::RecordProperty("kills ending " + end, kills);
    }
}

} // namespace
} // namespace zettori
