#pragma once

#include "start_sys_info.h"

#include <QDialog>
#include <QWindow>

class QPushButton;

namespace zettori::ui {
class Prompts;
}

namespace zettori::info {

// The about box: title, version, the author's text and a notice, OK, and a button that starts
// the system-information program. Closing it in any way unloads it. It is a dialog with the
// program's icon in its title bar, owned by a window of its own that is never shown: an owned
// window has no task-bar button, and the main window, which does not own it, may cover it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(ui::Prompts& prompts, SystemInformationServices services);
    ~frmAbout() override;
    frmAbout(const frmAbout&) = delete;
    frmAbout& operator=(const frmAbout&) = delete;

    void StartSysInfo();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();

private:
    void createControls();
    void createLabels();
    void Form_Load();

    ui::Prompts& m_prompts;
    SystemInformationServices m_services;
    QWindow m_owner;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

} // namespace zettori::info
