/*
 * Finds the running executable's folder through Linux's /proc/self/exe; read_symlink throws if
 * that fails.
 */
#include "files/platform/program_directory.h"

namespace zettori::platform {

std::filesystem::path ProgramDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace zettori::platform
