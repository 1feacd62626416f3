#pragma once

#include "form1.h"
#include "system_services.h"

#include <QString>
#include <filesystem>
#include <memory>

namespace zettori::ui {
class Prompts;
}

namespace zettori::app {

// The start of the program: the splash window first, whose unloading shows the main window. It
// owns the main window and the system services the about box uses, for the whole run.
class StartUp {
public:
    StartUp(std::filesystem::path directory, ui::Prompts& prompts);
    ~StartUp();

    void begin();

private:
    void showMainWindow();
    QWidget* makeAboutBox();

    std::filesystem::path m_directory;
    ui::Prompts& m_prompts;
    std::unique_ptr<info::Registry> m_registry = info::systemRegistry();
    std::unique_ptr<info::ProgramStart> m_programStart = info::systemProgramStart();
    std::unique_ptr<ui::Form1> m_mainWindow;
    // What the main window tells once it is shown about the saves an earlier run did not finish.
    QString m_interruptedSaves;
};

} // namespace zettori::app
