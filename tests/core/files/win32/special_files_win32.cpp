#include "files/special_files.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <windows.h>

namespace zettori::test {

namespace {

namespace fs = std::filesystem;

// A named pipe with a few instances that any client may connect to. A reader that waits for data
// gets the end of the pipe instead, when the server hangs up after two seconds or at the end of
// the test, whichever comes first.
class NamedPipe : public SpecialFile {
public:
    NamedPipe()
        : m_path(L"\\\\.\\pipe\\zettori-test-" + std::to_wstring(std::random_device()())) {
        for (HANDLE& instance : m_instances) {
            instance = CreateNamedPipeW(m_path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                        PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
        }
        m_server = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ended.wait_for(lock, std::chrono::seconds(2), [this] { return m_done; });
            for (const HANDLE instance : m_instances) {
                CloseHandle(instance);
            }
        });
    }
    ~NamedPipe() override {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_server.join();
    }
    fs::path path() const override { return m_path; }

private:
    fs::path m_path;
    std::array<HANDLE, 8> m_instances{};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_server;
};

std::unique_ptr<SpecialFile> nulDevice(const TemporaryDirectory& directory, std::string&) {
    return std::make_unique<SpecialFileAt>(directory / "NUL");
}

std::unique_ptr<SpecialFile> namedPipe(const TemporaryDirectory&, std::string&) {
    return std::make_unique<NamedPipe>();
}

bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool isReparsePoint(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Wine runs a Unix program when asked to start one; ln makes the link in the folder it starts in.
void makeUnixLink(const fs::path& target, const fs::path& link) {
    std::wstring commandLine = L"ln -s " + target.wstring() + L" " + link.filename().wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const std::wstring folder = link.parent_path().wstring();
    if (CreateProcessW(L"Z:\\bin\\ln", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.c_str(), &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Wine cannot wait for a Unix process; the link is there once its target shows through it.
    for (int wait = 0; wait < 1000 && !fs::exists(link); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

std::vector<SpecialFileKind> specialFilesToRead() {
    return {{"NUL", nulDevice}, {"named pipe", namedPipe}};
}

std::vector<SpecialFileKind> specialFilesToReplace() {
    return {{"NUL", nulDevice}, {"named pipe", namedPipe}};
}

NameThatIsNotText nameThatIsNotText() {
    return {std::wstring(1, wchar_t(0xD800)) + L"テスト", u"\uFFFDテスト"};
}

Links symbolicLinks() {
    const TemporaryDirectory probe;
    probe.write("target", "");
    CreateSymbolicLinkW((probe / "link").c_str(), L"target",
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (isReparsePoint(probe / "link")) {
        return Links::Shown;
    }
    return underWine() ? Links::FollowedOnly : Links::Unavailable;
}

std::string whyLinksAreNotShown() {
    if (underWine()) {
        return "Wine's CreateSymbolicLinkW answers success without making a link, and Wine shows a "
               "Unix link only as the file it leads to: a missing or looping target looks like no "
               "file at all";
    }
    return "this user may not make symbolic links (Windows asks for developer mode or the "
           "privilege to create them)";
}

SymbolicLink::SymbolicLink(const fs::path& target, fs::path link)
    : m_link(std::move(link)) {
    if (symbolicLinks() == Links::Shown) {
        CreateSymbolicLinkW(m_link.c_str(), target.c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    } else if (underWine()) {
        makeUnixLink(target, m_link);
    }
}

} // namespace zettori::test
