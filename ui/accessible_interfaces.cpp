#include "accessible_interfaces.h"

#include "choice_combo_box.h"
#include "line_control.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLineEdit>

namespace zettori::ui {

namespace {

// A choice box is its list and its text field, as Qt's own combo box interface has it.
class ChoiceBoxInterface : public QAccessibleWidget {
public:
    explicit ChoiceBoxInterface(ChoiceComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return 2; }

    QAccessibleInterface* child(int index) const override {
        switch (index) {
        case 0:
            return QAccessible::queryAccessibleInterface(box()->view());
        case 1:
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        default:
            return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == box()->view()) {
            return 0;
        }
        return child->object() == box()->lineEdit() ? 1 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* field = box()->lineEdit();
        return QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y) ? child(1)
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
        if (box()->view()->isVisible()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }

private:
    ChoiceComboBox* box() const { return static_cast<ChoiceComboBox*>(widget()); }
};

// A line says nothing; Qt would name it after the frame it lies in.
class LineInterface : public QAccessibleWidget {
public:
    explicit LineInterface(LineControl* line)
        : QAccessibleWidget(line, QAccessible::Separator) {}

    QString text(QAccessible::Text) const override { return {}; }
};

bool isPlainWindow(const QObject* object) {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow() &&
           object->metaObject()->superClass() == &QWidget::staticMetaObject;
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
