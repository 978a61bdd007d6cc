// krapik-pro as a screen reader and the keyboard meet it, in each of its five
// modes: every control named, the names and values following what the window
// shows, every press action doing what a click does, Tab reaching every
// control that takes the focus, and the function keys working from each.
#include "support/UrlCatcher.h"
#include "texts/AboutInfo.h"
#include "full/WindowFixture.h"
#include "support/AccessibleTree.h"

#include <QAccessibleValueInterface>
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

// The result is sorted so that lists gathered in different orders compare equal, and duplicates
// stay in it, so a widget met twice makes a comparison fail. A widget without an object name is
// listed under its class name.
QStringList namesOf(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets) {
        names.append(widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName());
    }
    names.sort();
    return names;
}

} // namespace

// QObject has to come first among the bases, because moc takes the first one as the QObject
// parent. Each test starts from the window that init() opens, so the starting values used below
// (grey 125, hex code, white surround, Frame selected) must hold right after openWindow().
class tst_TForm1Accessibility : public QObject, public WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data, and runs init() and
    // cleanup() around each row, so no row inherits the mode or colours another row left.
    void everyControlNamed_data();
    void everyControlNamed();
    void names_data();
    void names();
    void namesAndValuesFollowTheNotation();
    void pressables_data();
    void pressables();
    void toolButtonsPress_data();
    void toolButtonsPress();
    void copyAndPastePress();
    void indicatorsAndNotationPress();
    void linksPress();
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void functionKeysFromEveryControl_data();
    void functionKeysFromEveryControl();

private:
    // The helpers stay out of the slots section, since Qt Test would run a private slot without
    // arguments as a test.
    void modes();
    void enter(Mode mode);
    QWidget *control(const QString &name) const;

    // Receives the addresses that the window opens through QDesktopServices. It must outlive the
    // handlers registered on it, which is why cleanupTestCase() removes them before this object
    // goes.
    UrlCatcher m_urls;
};

void tst_TForm1Accessibility::initTestCase()
{
    // The handlers hold for the whole process. Without them a pressed link would start the
    // desktop's browser or mail program. The slot "open" is looked up by name at run time, so
    // renaming it in the catcher would still compile but leave the links uncaught.
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
}

void tst_TForm1Accessibility::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_TForm1Accessibility::init()
{
    // The catcher lives as long as the test object while the window is new for each row, so
    // addresses caught earlier are dropped here for linksPress() to compare an exact list.
    m_urls.urls.clear();
    openWindow();
}

void tst_TForm1Accessibility::cleanup() { closeWindow(); }

void tst_TForm1Accessibility::modes() { modeRows(); }

// Switches the mode by triggering the window's own action, so the tests rely on neither the mouse
// nor the tool buttons, which toolButtonsPress() checks separately.
void tst_TForm1Accessibility::enter(Mode mode)
{
    // Indexed by the Mode value, so the order here must follow the enumeration: adjustment,
    // palette, loupe, help, about.
    QAction *const commands[]
            = {form->controlcmd, form->selectioncmd, form->loupecmd, form->helpcmd, form->AboutCmd};
    commands[mode]->trigger();
}

// Looks through all descendants, hidden ones included, and gives null when no widget has the name.
QWidget *tst_TForm1Accessibility::control(const QString &name) const
{
    return form->findChild<QWidget *>(name);
}

void tst_TForm1Accessibility::everyControlNamed_data() { modes(); }

void tst_TForm1Accessibility::everyControlNamed()
{
    QFETCH(int, mode);
    enter(Mode(mode));
    // Comparing with an empty list, rather than testing a flag, makes a failure print what was
    // found unnamed.
    QCOMPARE(accessible::unnamed(form.get()), QStringList());
}

void tst_TForm1Accessibility::names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The role column holds int, and Qt Test checks the type of each streamed value against its
    // column, so the roles are converted here and by int() in the rows below.
    const int button = QAccessible::Button;
    const int slider = QAccessible::Slider;
    const int text = QAccessible::EditableText;
    const int link = QAccessible::Link;
    // clang-format off
    QTest::newRow("btnCopy") << "btnCopy" << button << "Копировать код в буфер";
    QTest::newRow("btnPaste") << "btnPaste" << button << "Вставить код из буфера";
    QTest::newRow("btnControl") << "btnControl" << button << "Настройка цвета";
    QTest::newRow("btnSelect") << "btnSelect" << button << "Выбор из палитры";
    QTest::newRow("btnLoupe") << "btnLoupe" << button << "Лупа";
    QTest::newRow("btnHelp") << "btnHelp" << button << "Справка";
    QTest::newRow("btnAbout") << "btnAbout" << button << "О программе";
    QTest::newRow("sbR") << "sbR" << slider << "Красный";
    QTest::newRow("sbG") << "sbG" << slider << "Зелёный";
    QTest::newRow("sbB") << "sbB" << slider << "Синий";
    QTest::newRow("sbBr") << "sbBr" << slider << "Яркость";
    QTest::newRow("sbBl") << "sbBl" << slider << "Насыщенность";
    QTest::newRow("sbZoom") << "sbZoom" << slider << "Увеличение";
    QTest::newRow("edR") << "edR" << text << "Красный, DEC";
    QTest::newRow("edG") << "edG" << text << "Зелёный, DEC";
    QTest::newRow("edB") << "edB" << text << "Синий, DEC";
    QTest::newRow("edBr") << "edBr" << text << "Яркость";
    QTest::newRow("edZoom") << "edZoom" << text << "Увеличение";
    QTest::newRow("edCode") << "edCode" << text << "Код цвета, HEX";
    QTest::newRow("lblType") << "lblType" << button << "HEX";
    QTest::newRow("pnlBW") << "pnlBW" << button << "Переключение общего фона";
    QTest::newRow("pnlColorOutside") << "pnlColorOutside" << button << "Цвет обрамления";
    QTest::newRow("pnlColorInside") << "pnlColorInside" << button << "Цвет фона";
    QTest::newRow("csMain") << "csMain" << int(QAccessible::Client) << "Выбор из палитры";
    QTest::newRow("Loupe") << "Loupe" << int(QAccessible::Client) << "Лупа";
    QTest::newRow("Memo1") << "Memo1" << text << "Справка";
    // These three names are the addresses themselves, taken from AboutInfo, so changing an address
    // there needs no change here. The numbering is easy to misread: ConnectLabel2 carries the idea
    // address and ConnectLabel1 the implementation one.
    QTest::newRow("Label2") << "Label2" << link << AboutInfo::webAddress();
    QTest::newRow("ConnectLabel2") << "ConnectLabel2" << link << AboutInfo::ideaMail();
    QTest::newRow("ConnectLabel1") << "ConnectLabel1" << link << AboutInfo::implementationMail();
    // clang-format on
}

void tst_TForm1Accessibility::names()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    // The fetched string named control hides the member function of the same name, hence this->.
    // No mode is entered first, so many of these widgets are checked while hidden.
    QWidget *widget = this->control(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible::of(widget);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// F11 turns the code to DEC and the channel fields to HEX: their names say
// so, and the values read as the fields show them.
void tst_TForm1Accessibility::namesAndValuesFollowTheNotation()
{
    // Both interfaces are fetched once and read again after each switch, so the test shows that an
    // interface already held by a screen reader reports the new name and value.
    QAccessibleInterface *red = accessible::of(form->edR);
    QAccessibleInterface *code = accessible::of(form->edCode);
    QCOMPARE(accessible::of(form->sbR)->valueInterface()->currentValue().toInt(), 125);
    QCOMPARE(accessible::of(form->sbBr)->valueInterface()->minimumValue().toInt(), -125);
    QCOMPARE(red->text(QAccessible::Value), QStringLiteral("125"));
    // Each channel starts at 125, which is 7 * 16 + 13, or 7D in hex, so the code reads 7D7D7D.
    // After the switch the same colour reads 125,125,125 and the red field 7D.
    QCOMPARE(code->text(QAccessible::Value), QStringLiteral("7D7D7D"));

    form->Action7->trigger();
    QCOMPARE(red->text(QAccessible::Name), QStringLiteral("Красный, HEX"));
    QCOMPARE(code->text(QAccessible::Name), QStringLiteral("Код цвета, DEC"));
    QCOMPARE(accessible::of(form->lblType)->text(QAccessible::Name), QStringLiteral("DEC"));
    QCOMPARE(red->text(QAccessible::Value), QStringLiteral("7D"));
    QCOMPARE(code->text(QAccessible::Value), QStringLiteral("125,125,125"));

    // A second trigger must undo the first, which shows that the action toggles rather than sets
    // one notation.
    form->Action7->trigger();
    QCOMPARE(red->text(QAccessible::Name), QStringLiteral("Красный, DEC"));
    QCOMPARE(code->text(QAccessible::Name), QStringLiteral("Код цвета, HEX"));
}

// What a screen reader can press in each mode; each has its test below.
void tst_TForm1Accessibility::pressables_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    // Must be written in the order namesOf() sorts in, as the lists are compared item by item.
    const QStringList window{"btnAbout", "btnControl",     "btnCopy",        "btnHelp",
                             "btnLoupe", "btnPaste",       "btnSelect",      "lblType",
                             "pnlBW",    "pnlColorInside", "pnlColorOutside"};
    // The link names start with capitals, which sort before the lower-case names, so the joined
    // list has to be sorted again. The operator + makes a new list and leaves window as it was for
    // the other rows.
    QStringList about = window + QStringList{"ConnectLabel1", "ConnectLabel2", "Label2"};
    about.sort();
    QTest::newRow("adjustment") << int(Adjustment) << window;
    QTest::newRow("palette") << int(Palette) << window;
    QTest::newRow("loupe") << int(Loupe) << window;
    QTest::newRow("help") << int(HelpMode) << window;
    QTest::newRow("about") << int(About) << about;
}

void tst_TForm1Accessibility::pressables()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    enter(Mode(mode));
    QList<QWidget *> found;
    const QList<QAccessibleInterface *> all = accessible::shown(form.get());
    for (QAccessibleInterface *iface : all) {
        if (accessible::pressable(iface))
            found.append(accessible::widgetOf(iface));
    }
    QCOMPARE(namesOf(found), expected);
}

void tst_TForm1Accessibility::toolButtonsPress_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The two modes differ in every row, since a press that leads to the mode already shown would
    // prove nothing.
    QTest::newRow("btnControl") << "btnControl" << int(Palette) << int(Adjustment);
    QTest::newRow("btnSelect") << "btnSelect" << int(Adjustment) << int(Palette);
    QTest::newRow("btnLoupe") << "btnLoupe" << int(HelpMode) << int(Loupe);
    QTest::newRow("btnHelp") << "btnHelp" << int(Adjustment) << int(HelpMode);
    QTest::newRow("btnAbout") << "btnAbout" << int(Loupe) << int(About);
}

void tst_TForm1Accessibility::toolButtonsPress()
{
    QFETCH(QString, button);
    QFETCH(int, from);
    QFETCH(int, to);
    // Indexed by Mode like the commands in enter(), so both arrays must change together if a mode
    // is added or moved.
    const QWidget *groups[] = {form->pnlControl, form->pnlSelect, form->pnlLoupe, form->pnlHelp,
                               form->pnlBorderInfo};
    enter(Mode(from));
    // Confirms the starting panel, so that the final check of its being hidden really shows a
    // change.
    QVERIFY(groups[from]->isVisible());
    accessible::press(control(button));
    // A tool button pressed this way shows itself down a moment first.
    QTRY_VERIFY(groups[to]->isVisible());
    QVERIFY(!groups[from]->isVisible());
}

void tst_TForm1Accessibility::copyAndPastePress()
{
    accessible::press(form->btnCopy);
    // Waiting for the copy to land also keeps the steps apart: a copy still pending could
    // overwrite the text set on the next line, and the paste would then bring back the old colour.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7D7D7D"));
    QGuiApplication::clipboard()->setText(QStringLiteral("102030"));
    accessible::press(form->btnPaste);
    // The pasted text is read as hex pairs: 102030 gives red 16, green 32 and blue 48, and the
    // tracks must move to match.
    QTRY_COMPARE(tracks(), QColor(0x10, 0x20, 0x30));
}

// The indicators and the notation label are labels to the mouse; pressed as
// buttons they do what a left click does.
void tst_TForm1Accessibility::indicatorsAndNotationPress()
{
    // Frame is selected at the start, so the inside panel is pressed first; pressing the outside
    // one first would change nothing and pass even if it did nothing.
    QCOMPARE(form->CurBlock, int(TForm1::Frame));
    accessible::press(form->pnlColorInside);
    QCOMPARE(form->CurBlock, int(TForm1::Background));
    accessible::press(form->pnlColorOutside);
    QCOMPARE(form->CurBlock, int(TForm1::Frame));

    QCOMPARE(surroundColor(*form), QColor(Qt::white));
    accessible::press(form->pnlBW);
    QCOMPARE(surroundColor(*form), QColor(Qt::black));

    QVERIFY(form->CodeIsHex);
    accessible::press(form->lblType);
    QVERIFY(!form->CodeIsHex);
    QCOMPARE(form->edCode->text(), QStringLiteral("125,125,125"));
}

void tst_TForm1Accessibility::linksPress()
{
    // The links are among the pressable controls only in the about mode, as the rows of
    // pressables_data() show.
    enter(About);
    accessible::press(form->Label2);
    accessible::press(form->ConnectLabel2);
    accessible::press(form->ConnectLabel1);
    const QList<QUrl> expected{AboutInfo::linkUrl(AboutInfo::Link::WebPage),
                               AboutInfo::linkUrl(AboutInfo::Link::IdeaMail),
                               AboutInfo::linkUrl(AboutInfo::Link::ImplementationMail)};
    // The comparison covers order and count as well, so a press that opened nothing, opened twice
    // or opened another link's address fails here.
    QCOMPARE(m_urls.urls, expected);
}

void tst_TForm1Accessibility::tabReachesEveryControl_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("unfocused");
    // The tool buttons take no focus, so that copying sees the field being
    // edited; the indicators, the notation label and the about panel's links
    // take none either. Their keys are F1 to F12; a screen reader presses them.
    const QStringList window{"btnAbout", "btnControl",     "btnCopy",        "btnHelp",
                             "btnLoupe", "btnPaste",       "btnSelect",      "lblType",
                             "pnlBW",    "pnlColorInside", "pnlColorOutside"};
    QStringList about = window + QStringList{"ConnectLabel1", "ConnectLabel2", "Label2"};
    about.sort();
    // The help text's scroll bar: the keys scroll the text, which takes the focus.
    QStringList help = window + QStringList{"QScrollBar"};
    // The scroll bar is expected under its class name because namesOf() falls back to that for a
    // widget without an object name.
    help.sort();
    QTest::newRow("adjustment") << int(Adjustment) << window;
    QTest::newRow("palette") << int(Palette) << window;
    QTest::newRow("loupe") << int(Loupe) << window;
    QTest::newRow("help") << int(HelpMode) << help;
    QTest::newRow("about") << int(About) << about;
}

// Tab goes round every shown control that takes the focus, and no other
// control that a user acts on is left out but those the design keeps out.
void tst_TForm1Accessibility::tabReachesEveryControl()
{
    QFETCH(int, mode);
    QFETCH(QStringList, unfocused);
    enter(Mode(mode));
    const QList<QWidget *> focusable = accessible::interactiveWidgets(form.get(), true);
    QVERIFY(!focusable.isEmpty());
    QWidget *first = focusable.first();
    first->setFocus();
    // Focus may arrive only after events are processed, so the test waits for it before sending
    // the first Tab.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QList<QWidget *> reached{first};
    // One Tab for each focusable control must lead back to the start. With three controls the list
    // becomes first, second, third, first; the last entry is taken off and checked, and the
    // remaining three must match the focusable set. A field that kept Tab for itself, or a control
    // skipped or visited twice, breaks one of the two comparisons. The order of the stops is not
    // checked.
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    QCOMPARE(reached.takeLast(), first);
    QCOMPARE(namesOf(reached), namesOf(focusable));
    // The controls that refuse the focus are compared with an exact list, so a new one of that
    // kind fails here until it is added to the rows above.
    QCOMPARE(namesOf(accessible::interactiveWidgets(form.get(), false)), unfocused);
}

void tst_TForm1Accessibility::functionKeysFromEveryControl_data() { modes(); }

// F8 toggles the surround with the focus on any control of the mode.
void tst_TForm1Accessibility::functionKeysFromEveryControl()
{
    QFETCH(int, mode);
    enter(Mode(mode));
    const QList<QWidget *> focusable = accessible::interactiveWidgets(form.get(), true);
    for (QWidget *widget : focusable) {
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
        // The surround flips on each pass, white to black for the first control and black to white
        // for the second, so the colour is compared with the one just before the key and not with
        // a fixed one.
        const QColor before = surroundColor(*form);
        QTest::keyClick(widget, Qt::Key_F8);
        // The widget's name is the failure message, as one row covers all the controls of a mode.
        QVERIFY2(surroundColor(*form) != before, qPrintable(widget->objectName()));
    }
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_TForm1Accessibility)
#include "tst_TForm1Accessibility.moc"
