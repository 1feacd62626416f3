/*
 * Passes QComboBox's activated on as chosen only when a step through the list led to it. The
 * popup, key and wheel handlers raise m_choosing before the base class acts, since activated may
 * come from within that call; onActivated lowers it again before emitting.
 */
#include "choice_combo_box.h"

#include "accessible_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

namespace zettori::ui {

namespace {

bool stepsThroughTheList(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

ChoiceComboBox::ChoiceComboBox(const QString& name, const QString& accessibleName,
                               const QStringList& entries, QWidget* parent)
    : QComboBox(parent) {
    installAccessibleInterfaces();
    setObjectName(name);
    // Creates the text field: before this lineEdit() is null and there is nothing to take a
    // completer away from.
    setEditable(true);
    setAccessibleName(accessibleName);
    lineEdit()->setAccessibleName(accessibleName);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    addItems(entries);
    connect(this, &QComboBox::activated, this, &ChoiceComboBox::onActivated);
}

void ChoiceComboBox::showPopup() {
    m_choosing = true;
    QComboBox::showPopup();
}

void ChoiceComboBox::keyPressEvent(QKeyEvent* event) {
    m_choosing = stepsThroughTheList(event) && !(event->modifiers() & Qt::AltModifier);
    QComboBox::keyPressEvent(event);
    // Alt+Down reaches showPopup, which raises the flag during the base call; an open list keeps
    // it for the entry still to be picked.
    if (!view()->isVisible()) {
        m_choosing = false;
    }
}

void ChoiceComboBox::wheelEvent(QWheelEvent* event) {
    m_choosing = true;
    QComboBox::wheelEvent(event);
    m_choosing = false;
}

// The text field holds the focus for a screen reader, which Qt tells of the box itself.
void ChoiceComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    QAccessibleEvent focus(lineEdit(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void ChoiceComboBox::focusOutEvent(QFocusEvent* event) {
    // Opening the list can itself take the focus, so the flag outlasts that; otherwise it falls
    // before the base class can report leaving as activation.
    if (!view()->isVisible()) {
        m_choosing = false;
    }
    QComboBox::focusOutEvent(event);
}

void ChoiceComboBox::onActivated() {
    if (m_choosing) {
        m_choosing = false;
        emit chosen();
    }
}

} // namespace zettori::ui
