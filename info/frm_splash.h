#pragma once

#include <QWidget>
#include <functional>

class QTimer;

namespace zettori::info {

// The window the program starts with. It shows the product's identity until its timer ticks or a
// key that produces a character is pressed, and its unloading shows the main window, once.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(std::function<void()> showMainWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Timer1_Timer();

private:
    void createControls();
    void Form_Load();
    void Form_KeyPress(const QString& KeyAscii);
    void Form_Unload();

    std::function<void()> m_showMainWindow;
    bool m_unloading = false;
    QTimer* Timer1 = nullptr;
};

} // namespace zettori::info
