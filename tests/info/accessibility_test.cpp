/*
 * Builds the program's main, footer, about and splash windows on fakes and checks the roles, names
 * and values that QAccessible reports for them. Four tests hand a window to expectAnnounced, which
 * checks the window itself and then its child widgets; the choice box test reads the combo boxes'
 * interfaces on a form it does not show. A failed check inside expectAnnounced returns from that
 * helper only, so the calling test runs on to its next statement.
 */
#include "fake_registry.h"
#include "form1.h"
#include "form2.h"
#include "frm_about.h"
#include "frm_splash.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zettori;

namespace {

class NoProgramStart : public info::ProgramStart {
public:
    bool start(const std::u16string&) override { return false; }
};

// Qt keeps the interface in its own cache, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    Q_ASSERT(interface);
    return interface;
}

QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// The walk begins at the parent, so a combo box does not count as inside itself: the box must have
// a name, while its line edit and popup list may go without.
bool insideAComboBox(const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent)) {
            return true;
        }
    }
    return false;
}

} // namespace

// What a screen reader gets from the windows, through Qt's accessibility interfaces, which Qt's
// bridge hands to AT-SPI on Linux and to UI Automation on Windows.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    // Qt Test runs the slots on one object, so these fakes are shared by the tests and outlive the
    // windows built on them.
    test::FakePrompts prompts;
    test::FakeRegistry registry;
    NoProgramStart programStart;

    // The window is a window named by its caption, every control that takes the focus is named,
    // every picture too, and every line is a separator.
    static void expectAnnounced(QWidget* window, QAccessible::Role role, const QString& name) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(accessible(window)->role(), role);
        QCOMPARE(nameOf(window), name);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QString where = window->objectName() + QLatin1Char('.') + control->objectName() +
                                  QLatin1Char(' ') +
                                  QLatin1String(control->metaObject()->className());
            const auto* label = qobject_cast<QLabel*>(control);
            // TabFocus is a single bit, also set in StrongFocus and WheelFocus, so the mask picks
            // what the Tab key reaches and passes over ClickFocus and NoFocus. Of the labels,
            // those that show a picture need a name as well.
            if (((control->focusPolicy() & Qt::TabFocus) && !insideAComboBox(control)) ||
                (label && !label->pixmap().isNull())) {
                QVERIFY2(!nameOf(control).isEmpty(), qPrintable(where));
            }
            // Matched by the class name as text, so renaming LineControl without changing this
            // string would silently skip the checks.
            if (control->inherits("zettori::ui::LineControl")) {
                QVERIFY2(accessible(control)->role() == QAccessible::Separator, qPrintable(where));
                QVERIFY2(nameOf(control).isEmpty(), qPrintable(where));
            }
            // A frame that holds controls is a group of them, not a window of its own.
            if (control->metaObject() == &QFrame::staticMetaObject) {
                // Comparing metaobjects admits exact QFrame objects; a cast would also let in
                // subclasses such as QLabel, which are no groups.
                QVERIFY2(accessible(control)->role() == QAccessible::Grouping, qPrintable(where));
            }
        }
    }

private slots:
    void mainWindow() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        expectAnnounced(&form, QAccessible::Window, QStringLiteral("Zettori"));
    }

    // Each choice box is named by what it chooses and gives its text as its value.
    void choiceBoxesByTheirNames() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        const struct {
            const char* box;
            QString name;
            QString value;
        } rows[] = {{"combo1", QStringLiteral("区切り線"), QStringLiteral("----")},
                    {"Combo4", QStringLiteral("括弧"), QStringLiteral("【..】")}};
        for (const auto& row : rows) {
            auto* box = form.findChild<QComboBox*>(QString::fromLatin1(row.box));
            QAccessibleInterface* interface = accessible(box);
            QCOMPARE(interface->role(), QAccessible::ComboBox);
            QCOMPARE(interface->text(QAccessible::Name), row.name);
            QCOMPARE(interface->text(QAccessible::Value), row.value);
            // The same interface is read before and after the change: the name must stay and the
            // value must follow to item 2, so a value stored at the first query would show.
            box->setCurrentIndex(2);
            QCOMPARE(interface->text(QAccessible::Name), row.name);
            QCOMPARE(interface->text(QAccessible::Value), box->itemText(2));
            // Child 0 is the popup list and child 1 the line edit, and indexOfChild must lead back
            // to the same position.
            QCOMPARE(interface->childCount(), 2);
            QCOMPARE(interface->child(0)->role(), QAccessible::List);
            QCOMPARE(interface->child(1)->object(), static_cast<QObject*>(box->lineEdit()));
            QCOMPARE(interface->indexOfChild(interface->child(1)), 1);
            QVERIFY(interface->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::showMenuAction()));
        }
    }

    void footerWindow() {
        test::TemporaryDirectory directory;
        ui::Form2 footer(directory.path(), prompts);
        expectAnnounced(&footer, QAccessible::Window, QStringLiteral("フッダー"));
    }

    void aboutBox() {
        auto* box = new info::frmAbout(
            prompts, {registry, programStart, [](const std::u16string&) { return false; }});
        expectAnnounced(box, QAccessible::Dialog, QStringLiteral("Zettoriのﾊﾞｰｼﾞｮﾝ情報"));
        // expectAnnounced asks of a picture just that its name is not empty; the exact words are
        // checked here.
        QCOMPARE(nameOf(box->findChild<QLabel*>(QStringLiteral("picIcon"))),
                 QStringLiteral("Zettoriのアイコン"));
        delete box;
    }

    // The splash has no caption; it is named by the program.
    void splash() {
        auto* splash = new info::frmSplash([] {});
        expectAnnounced(splash, QAccessible::Window, QStringLiteral("Zettori"));
        delete splash;
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
