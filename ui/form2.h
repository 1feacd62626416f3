#pragma once

#include <QWidget>
#include <filesystem>

class QPlainTextEdit;
class QPushButton;

namespace zettori::ui {

class Prompts;

// The footer window. Constructing it is loading it: it reads the footer file into its editor and
// stays hidden until shown. OK saves and hides it; the cancel button and the close box unload it,
// which deletes it.
class Form2 : public QWidget {
    Q_OBJECT

public:
    // Throws FileError when the footer file cannot be made or read.
    Form2(const std::filesystem::path& directory, Prompts& prompts);

    void Fr();

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    void createControls();
    void Form_Load();
    bool saveFooter();

    std::filesystem::path m_footerPath;
    Prompts& m_prompts;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zettori::ui
