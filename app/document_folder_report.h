#pragma once

#include <QString>
#include <filesystem>
#include <optional>

namespace zettori {
class NoDocumentFolder;
}

namespace zettori::ui {
class Prompts;
}

namespace zettori::app {

// What the user reads when no folder can hold hed.dat and fot.dat: both places the program tried,
// and why each would not do, in the system's words.
QString noDocumentFolderMessage(const NoDocumentFolder& failure);

// The folder for hed.dat and fot.dat. When there is none, or finding it fails in any other way,
// the user is told why in a box, and there is nothing.
std::optional<std::filesystem::path> findDocumentFolder(ui::Prompts& prompts);

} // namespace zettori::app
