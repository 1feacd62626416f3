/*
 * Makes the FIFOs, device nodes and symbolic links that tests read or replace on POSIX. Two tables
 * pair a name with a function that makes one such file in a given temporary directory and returns
 * an object holding its path. A maker that cannot make its file returns null with the reason in
 * skip, and linkTo passes both on from the maker it wraps.
 */
#include "files/special_files.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace zettori::test {

namespace {

namespace fs = std::filesystem;

// A FIFO with a writer that opens it whenever a reader has, and closes it at once, so that a
// reader that waits for a writer gets one and then the end of the file.
class FifoWithWriter : public SpecialFile {
public:
    explicit FifoWithWriter(fs::path path)
        : m_path(std::move(path)) {
        ::mkfifo(m_path.c_str(), 0666);
        m_writer = std::thread([this] {
            while (!m_done) {
                // With no reader, a non-blocking open for writing fails at once, so the loop gets
                // back to m_done about every 10 ms. A blocking open could wait for a reader that
                // never comes, and the destructor's join would hang with it.
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~FifoWithWriter() override {
        m_done = true;
        m_writer.join();
    }
    fs::path path() const override { return m_path; }

private:
    fs::path m_path;
    std::atomic<bool> m_done = false;
    std::thread m_writer;
};

// A FIFO and a link to it, and as root a character device like /dev/null and a link to that.
std::unique_ptr<SpecialFile> fifo(const TemporaryDirectory& directory, std::string&) {
    ::mkfifo((directory / "fifo").c_str(), 0666);
    return std::make_unique<SpecialFileAt>(directory / "fifo");
}

std::unique_ptr<SpecialFile> device(const TemporaryDirectory& directory, std::string& skip) {
    if (::mknod((directory / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        skip = "only root makes a device node";
        return nullptr;
    }
    return std::make_unique<SpecialFileAt>(directory / "null");
}

template <auto make>
std::unique_ptr<SpecialFile> linkTo(const TemporaryDirectory& directory, std::string& skip) {
    const std::unique_ptr<SpecialFile> target = make(directory, skip);
    if (!target) {
        return nullptr;
    }
    // The bare file name makes the link relative: hed.dat leads to fifo or null in the link's own
    // folder.
    fs::create_symlink(target->path().filename(), directory / "hed.dat");
    return std::make_unique<SpecialFileAt>(directory / "hed.dat");
}

} // namespace

std::vector<SpecialFileKind> specialFilesToRead() {
    return {
        {"fifo",
         [](const TemporaryDirectory& directory, std::string&) -> std::unique_ptr<SpecialFile> {
             return std::make_unique<FifoWithWriter>(directory / "fifo");
         }},
        {"link to /dev/null",
         [](const TemporaryDirectory& directory, std::string&) -> std::unique_ptr<SpecialFile> {
             fs::create_symlink("/dev/null", directory / "fot.dat");
             return std::make_unique<SpecialFileAt>(directory / "fot.dat");
         }},
    };
}

std::vector<SpecialFileKind> specialFilesToReplace() {
    return {
        {"fifo", fifo},
        {"link to a fifo", linkTo<fifo>},
        {"device", device},
        {"link to a device", linkTo<device>},
    };
}

NameThatIsNotText nameThatIsNotText() {
    // The literal is split because a hex escape takes in every hex digit after it, so \x83e would
    // be one escape. A lone 0x83 is not valid UTF-8: the six bytes become six characters, three of
    // them U+FFFD.
    return {"\x83"
            "e"
            "\x83"
            "X"
            "\x83"
            "g",
            u"\uFFFDe\uFFFDX\uFFFDg"};
}

Links symbolicLinks() {
    return Links::Shown;
}

std::string whyLinksAreNotShown() {
    return {};
}

SymbolicLink::SymbolicLink(const fs::path& target, fs::path link)
    : m_link(std::move(link)) {
    // The path was moved out of link above, so only m_link holds it here.
    fs::create_symlink(target, m_link);
}

} // namespace zettori::test
