#pragma once

#include "program_start.h"
#include "registry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zettori::info {

// This system's registry: advapi32 on Windows; elsewhere a stand-in that names an installed
// system-information program under the first lookup's value, or nothing when none is installed.
std::unique_ptr<Registry> systemRegistry();

// This system's way of starting a program: CreateProcessW on Windows, posix_spawn elsewhere.
std::unique_ptr<ProgramStart> systemProgramStart();

// A path the registry gave, as the file system takes it.
std::filesystem::path systemPath(const std::u16string& text);

} // namespace zettori::info
