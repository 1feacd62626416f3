#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace zettori {
class FileError;
}

namespace zettori::ui {

class Prompts;

// What the user reads when a file operation fails: the file, what could not be done, and why.
QString fileErrorMessage(const FileError& error);

// What the user reads when an operation fails in any way: a file error as above, a lack of
// memory, or any other failure with the reason it gives.
QString failureMessage(const std::exception& failure);

// Runs the work of a handler. A failure of any kind ends the work, is told to the user in one
// box, and gives false; what the work had not yet changed stays as it was.
bool runReportingFailure(Prompts& prompts, QWidget* parent, const std::function<void()>& work);

} // namespace zettori::ui
