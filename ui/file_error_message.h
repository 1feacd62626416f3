#pragma once

#include <QString>

namespace zettori {
class FileError;
}

namespace zettori::ui {

// What the user reads when a file operation fails: the file, what could not be done, and why.
QString fileErrorMessage(const FileError& error);

} // namespace zettori::ui
