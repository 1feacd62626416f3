#pragma once

#include <string>

namespace zettori::info {

// Starts programs by their path, without a shell and without waiting for them.
class ProgramStart {
public:
    virtual ~ProgramStart() = default;

    // Starts the program at path with no arguments, in a normal window with the focus; false
    // when it cannot be started.
    virtual bool start(const std::u16string& path) = 0;
};

} // namespace zettori::info
