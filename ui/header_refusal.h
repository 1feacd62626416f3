#pragma once

#include "documents/header_reading.h"

#include <QString>
#include <filesystem>

namespace zettori::ui {

// What the user reads when the header document at path cannot be read back: why, naming the
// file when there is one, and what to do.
QString headerRefusalMessage(HeaderRefusal refusal, const std::filesystem::path& path);

} // namespace zettori::ui
