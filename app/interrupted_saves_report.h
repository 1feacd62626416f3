#pragma once

#include "files/interrupted_saves.h"

#include <QString>
#include <vector>

namespace zettori::app {

// What the user reads at start about the saves an earlier run did not finish: which files have
// their old content again, and for each one that has not, where its old content is and why it
// could not be put back. Empty when there was none.
QString interruptedSavesMessage(const std::vector<InterruptedSave>& saves);

} // namespace zettori::app
