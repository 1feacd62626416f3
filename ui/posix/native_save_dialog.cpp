#include "native_save_dialog.h"

namespace zettori::ui {

// Qt's dialog is the system's here, or the desktop's through Qt's platform theme.
SaveDialogFunction nativeSaveDialog() {
    return nullptr;
}

} // namespace zettori::ui
