#include "fake_registry.h"
#include "form1.h"
#include "form2.h"
#include "frm_about.h"
#include "frm_splash.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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
    // The splash has no caption; it is named by the program. It is the program's first window,
    // and names itself before any other window has installed the interfaces.
    void splashIsAWindowNamedByTheProgram() {
        auto* splash = new info::frmSplash([] {});
        expectAnnounced(splash, QAccessible::Window, QStringLiteral("Zettori"));
        delete splash;
    }

    // Every control of a window that takes the focus, and every picture, has a name.
    void mainWindowNamesEveryControl() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        expectAnnounced(&form, QAccessible::Window, QStringLiteral("Zettori"));
    }

    // Each choice box is named by what it chooses and gives its text as its value and its text;
    // the focus is in its text field, which bears the same name. Its list is there only while it
    // is open, so that the entries of a closed list are never read as showing.
    void choiceBoxesGiveTheirNamesAndValues() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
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
            QAccessibleTextInterface* text = interface->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), row.value);
            box->setCurrentIndex(2);
            QCOMPARE(interface->text(QAccessible::Name), row.name);
            QCOMPARE(interface->text(QAccessible::Value), box->itemText(2));
            QCOMPARE(text->text(0, text->characterCount()), box->itemText(2));

            QCOMPARE(interface->childCount(), 1);
            QAccessibleInterface* field = interface->child(0);
            QCOMPARE(field->object(), static_cast<QObject*>(box->lineEdit()));
            QCOMPARE(field->text(QAccessible::Name), row.name);
            QCOMPARE(interface->indexOfChild(field), 0);
            box->setFocus();
            QTRY_VERIFY(box->lineEdit()->hasFocus());
            QVERIFY(field->state().focused);
            QVERIFY(!interface->state().focused);
            QCOMPARE(interface->focusChild(), field);

            QVERIFY(interface->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::showMenuAction()));
            interface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
            QTRY_VERIFY(box->view()->isVisible());
            QCOMPARE(interface->childCount(), 2);
            QAccessibleInterface* list = interface->child(1);
            QCOMPARE(list->role(), QAccessible::List);
            QCOMPARE(list->childCount(), box->count());
            QCOMPARE(list->child(2)->text(QAccessible::Name), box->itemText(2));
            QVERIFY(interface->state().expanded);
            box->hidePopup();
            QTRY_VERIFY(!box->view()->isVisible());
            QCOMPARE(interface->childCount(), 1);
            QVERIFY(interface->state().collapsed);
        }
    }

    // Each menu of the menu bar, and each menu while it is open, gives every entry as a menu
    // item with its caption, as Qt's own menus do.
    void everyMenuEntryAMenuItem() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const struct {
            QString menu;
            QStringList entries; // empty: a separator
        } menus[] = {{QStringLiteral("ﾌｧｲﾙ(F)"),
                      {QStringLiteral("前回の内容を読み込む(L)"),
                       QStringLiteral("名前を付けて保存(S)"), QString(), QStringLiteral("終了")}},
                     {QStringLiteral("ｵﾌﾟｼｮﾝ(O)"),
                      {QStringLiteral("設定(P)"), QString(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(A)")}}};
        QAccessibleInterface* bar = accessible(form.menuBar());
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QCOMPARE(bar->childCount(), 2);
        for (int m = 0; m < 2; ++m) {
            QAccessibleInterface* item = bar->child(m);
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QCOMPARE(item->text(QAccessible::Name), menus[m].menu);
            auto* menu = qobject_cast<QMenu*>(item->child(0)->object());
            QVERIFY(menu);
            menu->popup(form.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QAccessibleInterface* open = accessible(menu);
            QCOMPARE(open->role(), QAccessible::PopupMenu);
            QCOMPARE(open->childCount(), menus[m].entries.size());
            for (int e = 0; e < open->childCount(); ++e) {
                const QString& caption = menus[m].entries[e];
                QAccessibleInterface* entry = open->child(e);
                QCOMPARE(entry->role(),
                         caption.isEmpty() ? QAccessible::Separator : QAccessible::MenuItem);
                QCOMPARE(entry->text(QAccessible::Name), caption);
            }
            menu->hide();
        }
    }

    void footerWindowNamesEveryControl() {
        test::TemporaryDirectory directory;
        ui::Form2 footer(directory.path(), prompts);
        expectAnnounced(&footer, QAccessible::Window, QStringLiteral("フッダー"));
    }

    void aboutBoxIsADialogThatNamesItsIcon() {
        auto* box = new info::frmAbout(
            prompts, {registry, programStart, [](const std::u16string&) { return false; }});
        expectAnnounced(box, QAccessible::Dialog, QStringLiteral("Zettoriのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(nameOf(box->findChild<QLabel*>(QStringLiteral("picIcon"))),
                 QStringLiteral("Zettoriのアイコン"));
        delete box;
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
