#pragma once

#include "documents/header_reading.h"

#include <QString>
#include <filesystem>

namespace zettori::ui {

// What the user reads when the header document at path cannot be read back: one sentence that
// names the file and says why.
QString headerRefusalMessage(HeaderRefusal refusal, const std::filesystem::path& path);

} // namespace zettori::ui
