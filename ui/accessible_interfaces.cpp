#include "accessible_interfaces.h"

#include "choice_combo_box.h"
#include "line_control.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLineEdit>
#include <string_view>

namespace zettori::ui {

namespace {

// A choice box is named by what it chooses, where Qt's own interface on Linux gives its text as
// its name; its text is its value and its text, read through its text field. The field holds the
// focus and says so, not the box as well; the list is one of its parts only while it is open, so
// that the entries of a closed list are not read as showing.
class ChoiceBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ChoiceBoxInterface(ChoiceComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.expandable = true;
        state.expanded = listOpen();
        state.collapsed = !listOpen();
        return state;
    }

    int childCount() const override { return listOpen() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return index == 1 && listOpen() ? QAccessible::queryAccessibleInterface(box()->view())
                                        : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == box()->lineEdit()) {
            return 0;
        }
        return listOpen() && child->object() == box()->view() ? 1 : -1;
    }

    QAccessibleInterface* focusChild() const override {
        return box()->lineEdit()->hasFocus() ? child(0) : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* field = box()->lineEdit();
        return QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y) ? child(0)
                                                                                     : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? box()->currentText() : QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (listOpen()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }

    // The text, read as the text field reads it.
    void selection(int index, int* start, int* end) const override {
        field()->selection(index, start, end);
    }
    int selectionCount() const override { return field()->selectionCount(); }
    void addSelection(int start, int end) override { field()->addSelection(start, end); }
    void removeSelection(int index) override { field()->removeSelection(index); }
    void setSelection(int index, int start, int end) override {
        field()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text(start, end); }
    int characterCount() const override { return field()->characterCount(); }
    QRect characterRect(int offset) const override { return field()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return field()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { field()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        return field()->attributes(offset, start, end);
    }

private:
    ChoiceComboBox* box() const { return static_cast<ChoiceComboBox*>(widget()); }
    bool listOpen() const { return box()->view()->isVisible(); }
    QAccessibleTextInterface* field() const { return child(0)->textInterface(); }
};

// A line says nothing; Qt would name it after the frame it lies in.
class LineInterface : public QAccessibleWidget {
public:
    explicit LineInterface(LineControl* line)
        : QAccessibleWidget(line, QAccessible::Separator) {}

    QString text(QAccessible::Text) const override { return {}; }
};

// One of the program's own windows made from a plain widget. Qt's classes made from one, as a
// menu, keep Qt's interfaces.
bool isPlainWindow(const QObject* object) {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow() &&
           object->metaObject()->superClass() == &QWidget::staticMetaObject &&
           std::string_view(object->metaObject()->className()).starts_with("zettori::");
}

// A plain frame that holds controls, as the label panel and the splash's frame do; Qt presents
// every plain frame as a border, which AT-SPI names a frame, as it names a window.
bool isPanel(const QObject* object) {
    return object->metaObject() == &QFrame::staticMetaObject &&
           !static_cast<const QWidget*>(object)->findChildren<QWidget*>().isEmpty();
}

// Qt asks for each class of the object's from the most derived on; the answer is given for that
// class alone, so that the classes of Qt's own keep their interfaces.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    if (auto* box = qobject_cast<ChoiceComboBox*>(object)) {
        return new ChoiceBoxInterface(box);
    }
    if (auto* line = qobject_cast<LineControl*>(object)) {
        return new LineInterface(line);
    }
    if (isPanel(object)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    if (isPlainWindow(object)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    QAccessible::installFactory(interfaceFor);
}

} // namespace zettori::ui
