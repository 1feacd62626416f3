/*
 * Starts the interpreter on a script with its standard input and output joined to two pipes, then
 * talks to it in lines: one command is written, and one line of answer is read before the next.
 * Loading expects the answer "ok", while the two conversions read theirs as a number of seconds.
 */
#include "python_codec.h"

#include <array>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace zettori::bench {

namespace {

// Debian's own interpreter, whatever else stands first on PATH.
constexpr const char* kPython = "/usr/bin/python3";

std::array<int, 2> makePipe() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    return ends;
}

} // namespace

PythonCodec::PythonCodec() {
    const std::array<int, 2> commands = makePipe();
    const std::array<int, 2> answers = makePipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    // The child keeps only the duplicates on its standard input and output. With its own copy of
    // commands[1] open, it would never see its input end.
    for (const int end : {commands[0], commands[1], answers[0], answers[1]}) {
        posix_spawn_file_actions_addclose(&actions, end);
    }
    const std::string script = ZETTORI_PYTHON_CODEC_SCRIPT;
    char* argv[] = {const_cast<char*>(kPython), const_cast<char*>(script.c_str()), nullptr};
    // posix_spawn returns the error number, so the exception below is built from failed and not
    // from errno.
    const int failed = posix_spawn(&m_process, kPython, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here too: with answers[1] open in this process, fgets would wait
    // forever after the child's exit instead of returning null.
    close(commands[0]);
    close(answers[1]);
    if (failed != 0) {
        close(commands[1]);
        close(answers[0]);
        throw std::system_error(failed, std::generic_category(), kPython);
    }
    m_commands = fdopen(commands[1], "w");
    m_answers = fdopen(answers[0], "r");
}

PythonCodec::~PythonCodec() {
    // Closing the command pipe ends the child's input, so it comes before waitpid, which would
    // otherwise wait on a child still waiting for commands.
    std::fclose(m_commands);
    std::fclose(m_answers);
    waitpid(m_process, nullptr, 0);
}

std::string PythonCodec::ask(const std::string& command) {
    std::fputs((command + '\n').c_str(), m_commands);
    // Without the flush the command could stay in the stdio buffer while fgets waits for its
    // answer.
    std::fflush(m_commands);
    std::array<char, 256> answer{};
    if (std::fgets(answer.data(), answer.size(), m_answers) == nullptr) {
        throw std::runtime_error(std::string(kPython) + " gave no answer to: " + command);
    }
    return answer.data();
}

void PythonCodec::load(std::string_view name, const std::string& path) {
    const std::string answer = ask("load " + std::string(name) + ' ' + path);
    // fgets keeps the line end, so the comparison includes it.
    if (answer != "ok\n") {
        throw std::runtime_error(std::string(kPython) + " could not load " + path + ": " + answer);
    }
}

PythonCodec::Seconds PythonCodec::decode(std::string_view name) {
    return Seconds(std::stod(ask("decode " + std::string(name))));
}

PythonCodec::Seconds PythonCodec::encode(std::string_view name) {
    return Seconds(std::stod(ask("encode " + std::string(name))));
}

} // namespace zettori::bench
