#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace zettori::test {

// A fresh directory for one test, removed with everything in it when the test ends.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::random_device entropy;
        m_path = std::filesystem::temp_directory_path() /
                 ("zettori-test-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(m_path);
        // As under the usual umask, whatever this run's: the program trusts no folder of its own
        // that others may write.
        std::filesystem::permissions(
            m_path, std::filesystem::perms::group_write | std::filesystem::perms::others_write,
            std::filesystem::perm_options::remove);
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    void write(std::string_view name, std::string_view bytes) const {
        writeFile(m_path / name, bytes);
    }

    static void writeFile(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string read(std::string_view name) const { return readFile(m_path / name); }

    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names in the directory, so a test can see that no temporary file was left behind.
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            result.insert(entry.path().filename().string());
        }
        return result;
    }

    // Every name in a folder with what stands under it: a regular file's bytes, a link's text, or
    // the kind of anything else, so that a test can see that nothing changed.
    static std::map<std::string, std::string> snapshotOf(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::file_type type = entry.symlink_status().type();
            std::string& content = result[entry.path().filename().string()];
            if (type == fs::file_type::regular) {
                content = readFile(entry.path());
            } else if (type == fs::file_type::symlink) {
                content = "link to " + fs::read_symlink(entry.path()).string();
            } else {
                content = "of type " + std::to_string(static_cast<int>(type));
            }
        }
        return result;
    }

private:
    std::filesystem::path m_path;
};

} // namespace zettori::test
