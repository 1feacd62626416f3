#pragma once

#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <future>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace zettori::ui {

class Prompts;

// The footer window. Constructing it is loading it: it makes sure the footer file is there, starts
// reading it beside the windows and stays hidden; the editor takes the text when the window is
// first shown, so that a large footer costs the start nothing. OK saves and hides it; the cancel
// button and the close box unload it, which deletes it.
class Form2 : public QWidget {
    Q_OBJECT

public:
    // Throws FileError when the footer file cannot be made; one that cannot be read is told
    // when the window is first shown, which then unloads it instead.
    Form2(const std::filesystem::path& directory, Prompts& prompts);

    void Fr();
    void setVisible(bool visible) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    // What the footer file held when it was read or last written, so that OK notices a change
    // made elsewhere in between.
    struct Fingerprint {
        std::size_t size = 0;
        std::size_t hash = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint fingerprintOf(const std::string& bytes);

    void createControls();
    void Form_Load();
    bool fillEditor();
    bool saveFooter();
    bool changedSinceRead() const;

    std::filesystem::path m_footerPath;
    Prompts& m_prompts;
    std::future<std::string> m_reading;
    bool m_editorFilled = false;
    bool m_wantedVisible = false;
    Fingerprint m_onDisk;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zettori::ui
