#pragma once

#include "documents/footer_file.h"

#include <QWidget>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace zettori::ui {

class BoxFilling;
class CommandQueue;
class InputHold;
class Prompts;

// The footer window. Constructing it is loading it: it starts making sure the footer file is
// there and reading it on a worker thread, and stays hidden. It shows at once when asked to, and
// its editor takes the text once it is read; a footer that cannot be read is told as soon as that
// is known, and the window unloads. OK saves and hides it; the cancel button and the close box
// unload it, which deletes it.
class Form2 : public QWidget {
    Q_OBJECT

public:
    Form2(const std::filesystem::path& directory, Prompts& prompts);
    ~Form2() override;

    void Fr();
    void setVisible(bool visible) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    void createControls();
    void Form_Load();
    void footerRead(std::future<FooterContent> read);
    void fillEditor();
    void editorFilled();
    void saveEditor();
    void saveFooter(std::shared_ptr<const std::string> bytes, bool evenIfChanged);
    void footerSaved(std::future<std::optional<FooterFingerprint>> saved,
                     std::shared_ptr<const std::string> bytes);

    std::filesystem::path m_footerPath;
    Prompts& m_prompts;
    // The footer as read, until the editor holds it.
    std::shared_ptr<const std::string> m_footer;
    bool m_editorFilled = false;
    // OK and the cancel button given while the footer is read for a shown window, put into the
    // editor or saved wait for their turn.
    CommandQueue* m_commands = nullptr;
    std::unique_ptr<InputHold> m_hold;
    std::unique_ptr<BoxFilling> m_filling;
    FooterFingerprint m_onDisk;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zettori::ui
