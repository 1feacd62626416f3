#pragma once

#include <QComboBox>

namespace zettori::ui {

// An editable drop-down box that tells apart choosing an entry of its list (from the list or with
// the arrow keys) from everything else: typing, Enter, and leaving the box, which QComboBox also
// reports as activation, raise nothing. A screen reader reads the box and its text field by
// accessibleName.
class ChoiceComboBox : public QComboBox {
    Q_OBJECT

public:
    ChoiceComboBox(const QString& name, const QString& accessibleName, const QStringList& entries,
                   QWidget* parent);

signals:
    // An entry of the list was chosen, the one already shown included.
    void chosen();

public:
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onActivated();

    bool m_choosing = false;
};

} // namespace zettori::ui
