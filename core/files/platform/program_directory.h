#pragma once

#include <filesystem>

namespace zettori::platform {

// The directory that holds the running program's executable file.
std::filesystem::path ProgramDirectory();

} // namespace zettori::platform
