#pragma once

#include "start_sys_info.h"

#include <QDialog>

class QPushButton;

namespace zettori::ui {
class Prompts;
}

namespace zettori::info {

// The about box: title, version, the author's text and a notice, OK, and a button that starts
// the system-information program. Closing it in any way unloads it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(ui::Prompts& prompts, SystemInformationServices services);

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
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

} // namespace zettori::info
