#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zettori::bench {

// Python's cp932 codec in a process of its own that times each conversion itself, so that the
// figure leaves out the pipe between the two processes.
class PythonCodec {
public:
    using Seconds = std::chrono::duration<double>;

    PythonCodec();
    ~PythonCodec();
    PythonCodec(const PythonCodec&) = delete;
    PythonCodec& operator=(const PythonCodec&) = delete;

    // Gives Python the bytes of a file under a name, and the text they read as.
    void load(std::string_view name, const std::string& path);
    Seconds decode(std::string_view name);
    Seconds encode(std::string_view name);

private:
    std::string ask(const std::string& command);

    pid_t m_process;
    std::FILE* m_commands = nullptr;
    std::FILE* m_answers = nullptr;
};

} // namespace zettori::bench
