#pragma once

#include "documents/header_reading.h"
#include "save_dialog.h"
#include "short_date.h"
#include "text/cp932.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zettori::ui {

class BoxFilling;
class ChoiceComboBox;
class CommandQueue;
class InputHold;
class Form2;
class LineControl;
class Prompts;

// The main window: the nine fields and the comment, the separator and bracket boxes, the preview
// button, and the editing box that receives the preview and that Save As writes out.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // Makes the about box when the version entry is chosen; the window owns what it returns.
    using AboutBoxFactory = std::function<QWidget*()>;

    // The header's date is today's by clock.
    Form1(std::filesystem::path directory, Prompts& prompts, AboutBoxFactory makeAboutBox,
          Clock clock = &QDate::currentDate);
    ~Form1() override;

private slots:
    void Combo4_Click();
    void look_Click();
    void load_Click();
    void reset_Click();
    void save_click();
    void exit_Click();
    void settei_Click();
    void ver_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createFieldBoxes(QWidget* client);
    void createDecorationFrame(QWidget* client);
    void createEditingBox(QWidget* client);
    void fitCaptions();
    void createMenus();
    void arrangeTabOrder();
    void Form_Load();
    void Form_Unload();
    void loadFooterWindow();
    void endProgram();

    void startPreview();
    void loadPreviousHeader();
    void encodeEditingText();
    void editingTextEncoded(std::future<EncodedText> encoded, const QString& text);
    bool saveEncodedText(EncodedText encoded, const QString& text);
    void savedEditingText(std::future<void> saved);
    void headerWritten(std::future<std::string> written, const QString& report);
    void LoadPreview(std::shared_ptr<const std::string> header, const QString& report);
    void previewShown(const QString& report, std::exception_ptr failure);
    HeaderDocument currentDocument() const;
    void readHeader();
    void headerRead(std::future<HeaderReading> read, const std::filesystem::path& path);
    QStringList inputTexts() const;
    void applyHeaderInputs(const HeaderInputs& inputs);

    std::filesystem::path m_directory;
    Prompts& m_prompts;
    AboutBoxFactory m_makeAboutBox;
    Clock m_clock;
    QPointer<Form2> m_form2;
    QPointer<QWidget> m_aboutBox;

    // A preview, a load or a save given while one is at work waits for its turn.
    CommandQueue* m_commands = nullptr;
    std::unique_ptr<InputHold> m_previewHold;
    std::unique_ptr<BoxFilling> m_previewFilling;

    // The inputs' texts as the start, the last preview or the last reading gave them: reading
    // over other texts asks first.
    QStringList m_givenTexts;

    std::u16string LeftMark;
    std::u16string RightMark;

    QFrame* Picture1 = nullptr;
    std::array<QLineEdit*, 9> m_fieldBoxes{}; // text1 to text9
    QPlainTextEdit* text10 = nullptr;
    QGroupBox* Frame1 = nullptr;
    ChoiceComboBox* combo1 = nullptr;
    ChoiceComboBox* Combo4 = nullptr;
    QPushButton* look = nullptr;
    QPushButton* reset = nullptr;
    QLabel* Label9 = nullptr;
    QPlainTextEdit* text11 = nullptr;
    SaveDialog CommonDialog1;
};

} // namespace zettori::ui
