// The krapik-pro window's modes, tool bar, keys, surround, indicator choice by
// mouse, help text and about panel.
#include "support/UrlCatcher.h"
#include "texts/AboutInfo.h"
#include "texts/HelpText.h"
#include "controls/TEsGradient.h"
#include "full/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace { } // namespace

// Drives the window with key presses, mouse clicks and direct calls of its handlers, then checks
// what is visible, what holds the focus and which colours and texts result. Qt Test calls init
// before and cleanup after each test function and each row of its _data function, so each run
// opens its own window. The tests share the form of WindowFixture and reach a mode through enter,
// which presses the mode's key by way of key and confirms it by way of mode, where the current
// mode is read off the visible panels. The clipboard and the URL handlers belong to the process,
// not to the window, so the tests that use them set them up themselves.
class tst_TForm1Modes : public QObject, public WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelsPlacedOnFirstActivation();
    void layout_data();
    void layout();
    void modeSwitch_data();
    void modeSwitch();
    void currentModeChangesNothing();
    void helpTakesTheFocusAboutDoesNot();
    void switchingAwayLeavesNoFieldFocused();
    void actionList();
    void keysInEveryMode_data();
    void keysInEveryMode();
    void tabOrder_data();
    void tabOrder();

    void toolBar_data();
    void toolBar();
    void windowIcon();

    void surroundClicks();
    void indicatorButtons_data();
    void indicatorButtons();

    void helpText();
    void helpLinesFitTheTextArea();
    void helpTextShowsNoCaret();
    void aboutPanelFillsItsFrame();
    void aboutPanel();
    void zoomPicture();
    void links_data();
    void links();
    void failedLinkChangesNothing();

private:
    void key(Qt::Key k);
    void enter(Mode mode);
    Mode mode() const;
};

void tst_TForm1Modes::init() { openWindow(); }

void tst_TForm1Modes::cleanup() { closeWindow(); }

// Sends the key to the widget that has the focus, where a real press would arrive, and to the form
// when nothing has it. The Tab and Page Down checks depend on this: sent to the form each time,
// the key would pass by the control under test.
void tst_TForm1Modes::key(Qt::Key k)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : form.get(), k);
}

// Presses the key of mode m and checks that the window got there. Being in m already is allowed;
// the press then has to leave it on. A failing QCOMPARE returns from this helper only: the test
// counts as failed, but the caller runs on.
void tst_TForm1Modes::enter(Mode m)
{
    // Indexed by the Mode value, in the order adjustment, palette, loupe, help, about:
    // enter(HelpMode) takes keys[3], F1. A new order of the enum has to be followed here, in
    // mode() and in the tables of modeSwitch.
    static const Qt::Key keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F1, Qt::Key_F12};
    key(keys[m]);
    QCOMPARE(mode(), m);
}

// The mode is whichever group is visible; exactly one must be.
Mode tst_TForm1Modes::mode() const
{
    // In the order of the Mode values, because the index found below becomes the mode.
    const bool shown[] = {form->pnlControl->isVisible(), form->pnlSelect->isVisible(),
                          form->pnlLoupe->isVisible(), form->pnlHelp->isVisible(),
                          form->pnlBorderInfo->isVisible()};
    int count = 0;
    int which = -1;
    for (int i = 0; i < 5; ++i) {
        if (shown[i]) {
            ++count;
            which = i;
        }
    }
    // No visible group, or more than one, gives -1, which equals no real mode, so the caller's
    // comparison fails. With pnlLoupe and pnlHelp both showing, count is 2 and which is 3, yet the
    // result is -1.
    if (count != 1)
        return Mode(-1);
    return Mode(which);
}

void tst_TForm1Modes::panelsPlacedOnFirstActivation()
{
    // This second form is not shown, so its stored positions can be read before FormActivate is
    // called by hand. The fixture's window is past that state: layout finds its panels already
    // moved.
    TForm1 fresh;
    // Stored outside the client area until the first activation.
    QCOMPARE(fresh.pnlSelect->pos(), QPoint(3, 184));
    QCOMPARE(fresh.pnlLoupe->pos(), QPoint(211, 184));
    QCOMPARE(fresh.pnlZoom->pos(), QPoint(368, 131));
    QCOMPARE(fresh.pnlBorderInfo->pos(), QPoint(5, 341));
    QCOMPARE(fresh.pnlHelp->pos(), QPoint(373, 341));

    fresh.FormActivate();
    QCOMPARE(fresh.pnlSelect->pos(), QPoint(107, 29));
    QCOMPARE(fresh.pnlLoupe->pos(), QPoint(107, 29));
    QCOMPARE(fresh.pnlZoom->pos(), QPoint(320, 131));
    // These two move only when their button is pressed.
    QCOMPARE(fresh.pnlBorderInfo->pos(), QPoint(5, 341));
    QCOMPARE(fresh.pnlHelp->pos(), QPoint(373, 341));
    // Each button moves its own panel, and both panels end at (5, 29). They would lie on top of
    // each other, so at most one of them may be visible at a time, which mode() checks elsewhere.
    fresh.btnHelpClick();
    QCOMPARE(fresh.pnlHelp->pos(), QPoint(5, 29));
    fresh.btnAboutClick();
    QCOMPARE(fresh.pnlBorderInfo->pos(), QPoint(5, 29));
}

void tst_TForm1Modes::layout_data()
{
    // Each rectangle is relative to the parent named in its row, not to the window. Image1 at (4,
    // 4) in pnlZoom at (320, 131) therefore stands at (324, 135) of the form.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    // clang-format off
    QTest::newRow("pnlSelect") << "pnlSelect" << "Form1" << QRect(107, 29, 210, 137);
    QTest::newRow("pnlBorderSelect") << "pnlBorderSelect" << "pnlSelect" << QRect(8, 0, 195, 99);
    QTest::newRow("csMain") << "csMain" << "pnlBorderSelect" << QRect(1, 1, 192, 96);
    QTest::newRow("pnlBorderBl") << "pnlBorderBl" << "pnlSelect" << QRect(8, 120, 195, 12);
    QTest::newRow("grBl") << "grBl" << "pnlBorderBl" << QRect(1, 1, 192, 9);
    QTest::newRow("sbBl") << "sbBl" << "pnlSelect" << QRect(0, 102, 210, 17);
    QTest::newRow("pnlZoom") << "pnlZoom" << "Form1" << QRect(320, 131, 44, 18);
    QTest::newRow("Image1") << "Image1" << "pnlZoom" << QRect(4, 4, 10, 10);
    QTest::newRow("edZoom") << "edZoom" << "pnlZoom" << QRect(18, 2, 23, 14);
    QTest::newRow("pnlLoupe") << "pnlLoupe" << "Form1" << QRect(107, 29, 210, 137);
    QTest::newRow("Shape3") << "Shape3" << "pnlLoupe" << QRect(199, 119, 2, 11);
    QTest::newRow("Shape4") << "Shape4" << "pnlLoupe" << QRect(195, 124, 10, 2);
    QTest::newRow("Shape5") << "Shape5" << "pnlLoupe" << QRect(5, 124, 10, 2);
    QTest::newRow("pnlBorderLoupe") << "pnlBorderLoupe" << "pnlLoupe" << QRect(8, 0, 195, 99);
    QTest::newRow("Loupe") << "Loupe" << "pnlBorderLoupe" << QRect(1, 1, 192, 96);
    QTest::newRow("Shape1") << "Shape1" << "pnlBorderLoupe" << QRect(96, 40, 2, 18);
    QTest::newRow("Shape2") << "Shape2" << "pnlBorderLoupe" << QRect(88, 48, 18, 2);
    QTest::newRow("sbZoom") << "sbZoom" << "pnlLoupe" << QRect(0, 102, 210, 17);
    QTest::newRow("pnlHelp") << "pnlHelp" << "Form1" << QRect(5, 29, 359, 132);
    QTest::newRow("Memo1") << "Memo1" << "pnlHelp" << QRect(1, 6, 357, 119);
    QTest::newRow("pnlBorderInfo") << "pnlBorderInfo" << "Form1" << QRect(5, 29, 359, 132);
    QTest::newRow("pnlInfo") << "pnlInfo" << "pnlBorderInfo" << QRect(1, 1, 357, 130);
    QTest::newRow("Bevel2") << "Bevel2" << "pnlInfo" << QRect(3, 32, 346, 4);
    QTest::newRow("Image2") << "Image2" << "pnlInfo" << QRect(16, 24, 105, 105);
    QTest::newRow("Bevel1") << "Bevel1" << "pnlInfo" << QRect(6, 104, 343, 7);
    QTest::newRow("Label6") << "Label6" << "pnlInfo" << QRect(6, 4, 73, 24);
    QTest::newRow("Label4") << "Label4" << "pnlInfo" << QRect(6, 109, 48, 15);
    // clang-format on
}

void tst_TForm1Modes::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    // The help and about panels take their place only when their buttons are pressed, so both
    // handlers run first; otherwise those two rows would read (373, 341) and (5, 341). The window
    // is left in about mode, which does no harm, since the geometry of a hidden widget can be read
    // too.
    form->btnHelpClick();
    form->btnAboutClick();
    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
}

void tst_TForm1Modes::modeSwitch_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("byButton");
    const char *names[] = {"adjustment", "palette", "loupe", "help", "about"};
    // Five modes by five modes by two ways make 50 rows. The rows with the same mode on both sides
    // belong here: they check that choosing the current mode again leaves it on.
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            for (bool byButton : {false, true}) {
                QTest::addRow("%s to %s by %s", names[from], names[to], byButton ? "button" : "key")
                        << from << to << byButton;
            }
        }
    }
}

void tst_TForm1Modes::modeSwitch()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, byButton);
    QCOMPARE(mode(), Adjustment); // the start
    enter(Mode(from));
    if (byButton) {
        QToolButton *buttons[] = {form->btnControl, form->btnSelect, form->btnLoupe, form->btnHelp,
                                  form->btnAbout};
        QTest::mouseClick(buttons[to], Qt::LeftButton);
    } else {
        enter(Mode(to));
    }
    QCOMPARE(mode(), Mode(to));

    // What the user sees in the slot of the brightness field, at the indicator
    // block and at the code row.
    auto topAt = [this](int x, int y) {
        return form->childAt(x, y);
    };
    // childAt returns the innermost visible child at the point, so a hit may be a control inside
    // the group or the group's own panel; both count. A null w, where the window is bare, is a
    // miss.
    auto within = [](QWidget *w, QWidget *group) {
        return w && (w == group || group->isAncestorOf(w));
    };
    // The point lies in the rectangle of pnlZoom, which starts at (320, 131) and is 44 by 18, and
    // in it at (10, 9), within Image1. In adjustment mode the same point belongs to pnlBr, so it
    // tells which of the two the user sees.
    const QPoint slot(330, 140);
    switch (Mode(to)) {
    case Adjustment:
        QVERIFY(within(topAt(slot.x(), slot.y()), form->pnlBr));
        QVERIFY(form->pnlBr->isVisible());
        QVERIFY(!form->pnlZoom->isVisible());
        break;
    case Palette:
        // Neither field uses the slot in palette mode. childAt gives null only where no visible
        // child covers the point, so this also rules out a leftover of another mode.
        QCOMPARE(topAt(slot.x(), slot.y()), nullptr);
        QVERIFY(!form->pnlBr->isVisible());
        QVERIFY(!form->pnlZoom->isVisible());
        break;
    case Loupe:
        QVERIFY(within(topAt(slot.x(), slot.y()), form->pnlZoom));
        QVERIFY(!form->pnlBr->isVisible());
        QCOMPARE(form->pnlZoom->geometry(), QRect(320, 131, 44, 18));
        break;
    case HelpMode:
    case About: {
        QWidget *cover = to == HelpMode ? form->pnlHelp : form->pnlBorderInfo;
        QCOMPARE(cover->geometry(), QRect(5, 29, 359, 132));
        // The cover spans (5, 29) to (363, 160). The four points are the slot, the indicator
        // block, the code row and the field rows, so a control that showed through at one of them
        // would be returned instead of the cover.
        for (QPoint p : {slot, QPoint(50, 80), QPoint(50, 140), QPoint(340, 40)})
            QVERIFY2(within(topAt(p.x(), p.y()), cover),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QVERIFY(!form->pnlBr->isVisible());
        QVERIFY(!form->pnlZoom->isVisible());
        break;
    }
    }
    // Relies on the three choosing modes, Adjustment, Palette and Loupe, coming before help and
    // about in the enum.
    if (to <= Loupe) {
        // The indicator block, the code row and the field rows show in every choosing mode.
        QVERIFY(within(topAt(50, 80), form->pnlBorderColor));
        QVERIFY(within(topAt(50, 140), form->pnlCode));
        QVERIFY(within(topAt(340, 40), form->pnlR));
    }
}

void tst_TForm1Modes::currentModeChangesNothing()
{
    enter(HelpMode);
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    // Entering help puts the focus on Memo1. Moving it away by hand makes a repeated switch
    // visible: if F1 ran the switch again, the focus would jump back to the text.
    form->edCode->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->edCode);
    key(Qt::Key_F1);
    QCOMPARE(mode(), HelpMode);
    QCOMPARE(QApplication::focusWidget(), form->edCode); // not taken back to the help text

    enter(Palette);
    form->sbBl->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->sbBl);
    // The current mode is asked for by button and then by key. The tool bar buttons have the
    // NoFocus policy, so the click itself does not take the focus from sbBl.
    QTest::mouseClick(form->btnSelect, Qt::LeftButton);
    key(Qt::Key_F3);
    QCOMPARE(mode(), Palette);
    QCOMPARE(QApplication::focusWidget(), form->sbBl);
}

void tst_TForm1Modes::helpTakesTheFocusAboutDoesNot()
{
    form->edG->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->edG);
    enter(About);
    // The focus can stay on edG only while the field is covered and not hidden, because Qt takes
    // the focus away from a widget that gets hidden.
    QCOMPARE(QApplication::focusWidget(), form->edG);
    enter(HelpMode);
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    // The keys scroll the help text.
    QScrollBar *bar = form->Memo1->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    key(Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
}

void tst_TForm1Modes::switchingAwayLeavesNoFieldFocused()
{
    // The focus on a track bar that disappears goes to the window, not to a field.
    QCOMPARE(QApplication::focusWidget(), form->sbR);
    enter(Palette);
    QCOMPARE(QApplication::focusWidget(), form.get());
    // A key that reaches the window itself must not find its way into a field: edR keeps 125, its
    // value at the start.
    QTest::keyClicks(form.get(), QStringLiteral("9"));
    QCOMPARE(form->edR->text(), QStringLiteral("125"));
    // With the focus on the window, the first Tab enters the palette's order at its beginning,
    // sbBl, the same stop tabOrder starts from.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->sbBl);
}

void tst_TForm1Modes::actionList()
{
    // The numbers in the action names do not run with the keys: Action4 is F5 and Action1 is F8,
    // so the pairs are spelled out.
    const QList<QPair<QString, QString>> expected{
            {"helpcmd", "F1"}, {"controlcmd", "F2"}, {"selectioncmd", "F3"}, {"loupecmd", "F4"},
            {"Action4", "F5"}, {"Action3", "F6"},    {"Action2", "F7"},      {"Action1", "F8"},
            {"Action5", "F9"}, {"Action6", "F10"},   {"Action7", "F11"},     {"AboutCmd", "F12"}};
    const QList<QAction *> actions = form->ActionList1->findChildren<QAction *>();
    // The size is compared first, since the loop looks up only the expected names and would not
    // notice an additional action.
    QCOMPARE(actions.size(), expected.size());
    for (const auto &[name, keyName] : expected) {
        auto *action = form->ActionList1->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->shortcut(), QKeySequence(keyName));
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
        // Qt finds a shortcut through the widgets its action was added to. An action that was
        // merely a child of ActionList1 would not answer its key.
        QVERIFY(form->actions().contains(action));
    }
}

void tst_TForm1Modes::keysInEveryMode_data() { modeRows(); }

void tst_TForm1Modes::keysInEveryMode()
{
    QFETCH(int, mode);
    // The fetched value hides the member function of the same name, which is why the last check of
    // this test has to write this->mode().
    const Mode here = Mode(mode);
    enter(here);

    key(Qt::Key_F5);
    QCOMPARE(form->CurBlock, 3);
    QCOMPARE(form->edCode->text(), QStringLiteral("000000"));
    key(Qt::Key_F6);
    QCOMPARE(form->CurBlock, 2);
    QCOMPARE(form->edCode->text(), QStringLiteral("FFFFFF"));
    // F7 has to be the last of the three block keys: it leaves block 1, the frame, current, and
    // the paste below is checked against the frame's colour. 7D is 125, the starting value of each
    // channel.
    key(Qt::Key_F7);
    QCOMPARE(form->CurBlock, 1);
    QCOMPARE(form->edCode->text(), QStringLiteral("7D7D7D"));

    key(Qt::Key_F8);
    QCOMPARE(surroundColor(*form), QColor(Qt::black));
    key(Qt::Key_F8);
    QCOMPARE(surroundColor(*form), QColor(Qt::white));

    key(Qt::Key_F9);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7D7D7D"));
    // Overwriting the copied code gives the paste a colour that differs from the current one.
    // 102030 means 0x10, 0x20 and 0x30, which the decimal form further down shows as 16,32,48. The
    // QTRY_COMPARE after the key lets the pasted colour arrive a little later.
    QGuiApplication::clipboard()->setText(QStringLiteral("102030"));
    key(Qt::Key_F10);
    QTRY_COMPARE(form->sbR->value(), 0x10);
    QCOMPARE(frameColor(*form), QColor(0x10, 0x20, 0x30));

    key(Qt::Key_F11);
    QVERIFY(!form->CodeIsHex);
    QCOMPARE(form->edCode->text(), QStringLiteral("16,32,48"));
    key(Qt::Key_F9);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("16,32,48"));
    key(Qt::Key_F11);
    QVERIFY(form->CodeIsHex);

    // None of them changes the mode.
    QCOMPARE(this->mode(), here);
}

void tst_TForm1Modes::tabOrder_data()
{
    // Each list ends with the name it starts with, so the last Tab has to wrap round: the palette
    // row has six names and takes five presses. The zoom fields appear only in the loupe row and
    // the brightness fields only in the adjustment row, as a hidden control is no Tab stop.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("palette") << int(Palette)
                             << QStringList{"sbBl", "edR", "edG", "edB", "edCode", "sbBl"};
    QTest::newRow("loupe") << int(Loupe) << QStringList{"sbZoom", "edR",    "edG",   "edB",
                                                        "edZoom", "edCode", "sbZoom"};
    QTest::newRow("adjustment") << int(Adjustment)
                                << QStringList{"sbR", "sbG", "sbB",  "sbBr",   "edR",
                                               "edG", "edB", "edBr", "edCode", "sbR"};
}

void tst_TForm1Modes::tabOrder()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    enter(Mode(mode));
    auto *first = form->findChild<QWidget *>(order.first());
    first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), first);
    for (qsizetype i = 1; i < order.size(); ++i) {
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
    }
}

void tst_TForm1Modes::toolBar_data()
{
    // The items join without a gap: left plus width gives the next left, as with btnPaste, where
    // 28 + 23 = 51 is the start of Panel2, and the last one ends at 340 + 23 = 363. The picture
    // column is an index into ilToolBar; -1 marks a spacer without icon or hint.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("picture");
    // clang-format off
    QTest::newRow("Panel1") << "Panel1" << 0 << 5 << "" << -1;
    QTest::newRow("btnCopy") << "btnCopy" << 5 << 23 << "Копировать код в буфер" << 0;
    QTest::newRow("btnPaste") << "btnPaste" << 28 << 23 << "Вставить код из буфера" << 7;
    QTest::newRow("Panel2") << "Panel2" << 51 << 12 << "" << -1;
    QTest::newRow("btnControl") << "btnControl" << 63 << 23 << "Настройка цвета" << 4;
    QTest::newRow("btnSelect") << "btnSelect" << 86 << 23 << "Выбор из палитры" << 1;
    QTest::newRow("btnLoupe") << "btnLoupe" << 109 << 23 << "Лупа" << 2;
    QTest::newRow("Panel3") << "Panel3" << 132 << 185 << "" << -1;
    QTest::newRow("btnHelp") << "btnHelp" << 317 << 23 << "Справка" << 6;
    QTest::newRow("btnAbout") << "btnAbout" << 340 << 23 << "О программе" << 3;
    // clang-format on
}

void tst_TForm1Modes::toolBar()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QString, hint);
    QFETCH(int, picture);
    QCOMPARE(form->ilToolBar.size(), 8);
    auto *item = form->tbMain->findChild<QWidget *>(name);
    QVERIFY(item);
    QCOMPARE(item->parentWidget(), form->tbMain);
    QCOMPARE(item->x(), left);
    QCOMPARE(item->width(), width);
    QCOMPARE(item->height(), 22);
    // Spacers are checked for place and size only; what follows needs a QToolButton.
    if (picture < 0)
        return;
    auto *button = qobject_cast<QToolButton *>(item);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), hint);
    // Without focus of their own the buttons leave it where the user had it;
    // currentModeChangesNothing depends on that.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!button->isCheckable());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // QIcon has no comparison of its own, so both icons are rendered at the same size and compared
    // as images.
    const QImage shown = button->icon().pixmap(16, 16).toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, form->ilToolBar.at(picture).pixmap(16, 16).toImage());
    // Every picture differs from the others.
    for (int i = 0; i < form->ilToolBar.size(); ++i) {
        if (i != picture)
            QVERIFY(form->ilToolBar.at(i).pixmap(16, 16).toImage() != shown);
    }
}

void tst_TForm1Modes::windowIcon()
{
    // It comes once the first frame is up.
    QTRY_VERIFY(!form->windowIcon().isNull());
    const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
    QVERIFY(!icon.isNull());
    // Something is drawn in it, and it is not one flat colour.
    QVERIFY(icon.pixelColor(16, 16).alpha() > 0);
    QVERIFY(icon.pixelColor(16, 16) != icon.pixelColor(0, 0));
}

void tst_TForm1Modes::surroundClicks()
{
    QWidget *ring = form->pnlBW;
    // In the coordinates of pnlBW, near its corner, so that the click meets the surround and not
    // the indicators.
    const QPoint onRing(5, 5);
    QCOMPARE(surroundColor(*form), QColor(Qt::white));
    QTest::mouseClick(ring, Qt::LeftButton, {}, onRing);
    QCOMPARE(surroundColor(*form), QColor(Qt::black));
    QTest::mouseClick(ring, Qt::LeftButton, {}, onRing);
    QCOMPARE(surroundColor(*form), QColor(Qt::white));

    // A double click: press, release, double click, release. Two toggles.
    QTest::mouseClick(ring, Qt::LeftButton, {}, onRing);
    // From white, the click before this turns the surround black and the double-click event turns
    // it white again. A window that ignored that event would be left black here, so quick clicking
    // would lose every second toggle.
    QTest::mouseDClick(ring, Qt::LeftButton, {}, onRing);
    QTest::mouseRelease(ring, Qt::LeftButton, {}, onRing);
    QCOMPARE(surroundColor(*form), QColor(Qt::white));

    // Right and middle buttons do nothing; nor does a click on the frame ring.
    QTest::mouseClick(ring, Qt::RightButton, {}, onRing);
    QTest::mouseClick(ring, Qt::MiddleButton, {}, onRing);
    QTest::mouseClick(form->pnlColorOutside, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(form->pnlColorInside, Qt::LeftButton);
    QCOMPARE(surroundColor(*form), QColor(Qt::white));

    // The indicators keep their colours.
    QTest::mouseClick(ring, Qt::LeftButton, {}, onRing);
    // After an odd number of toggles the surround is black now, while the frame still has its
    // starting grey of 125 in each channel.
    QCOMPARE(frameColor(*form), QColor(125, 125, 125));
}

void tst_TForm1Modes::indicatorButtons_data()
{
    // Block 1 is the frame, 2 the background and 3 the text. The two targets differ when their
    // block is current already: the ring then does nothing and the brightness shift stays, whereas
    // the inner area selects again and puts the shift back to 0. A button that selects nothing
    // leaves startBlock in place.
    QTest::addColumn<int>("startBlock");
    QTest::addColumn<bool>("onInner");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("brightnessReset");
    QTest::newRow("ring left from background") << 2 << false << int(Qt::LeftButton) << 1 << true;
    QTest::newRow("ring left while frame current")
            << 1 << false << int(Qt::LeftButton) << 1 << false;
    QTest::newRow("ring right") << 2 << false << int(Qt::RightButton) << 2 << false;
    QTest::newRow("ring middle") << 2 << false << int(Qt::MiddleButton) << 2 << false;
    QTest::newRow("inner left") << 1 << true << int(Qt::LeftButton) << 2 << true;
    QTest::newRow("inner left again") << 2 << true << int(Qt::LeftButton) << 2 << true;
    QTest::newRow("inner right") << 1 << true << int(Qt::RightButton) << 3 << true;
    QTest::newRow("inner right again") << 3 << true << int(Qt::RightButton) << 3 << true;
    QTest::newRow("inner middle") << 1 << true << int(Qt::MiddleButton) << 1 << false;
}

void tst_TForm1Modes::indicatorButtons()
{
    QFETCH(int, startBlock);
    QFETCH(bool, onInner);
    QFETCH(int, button);
    QFETCH(int, block);
    QFETCH(bool, brightnessReset);
    form->SetCurBlock(startBlock);
    // A brightness shift that only a new selection puts back to 0.
    form->sbBr->setFocus();
    // The background starts white and is stepped to the left, the grey frame and the black text to
    // the right. The step has to take effect, as checked below: with the value still at 0, a reset
    // could not be told from a click that does nothing.
    QTest::keyClick(form->sbBr, startBlock == 2 ? Qt::Key_Left : Qt::Key_Right);
    const int shifted = form->sbBr->value();
    QVERIFY(shifted != 0);

    QWidget *target = onInner ? form->pnlColorInside : form->pnlColorOutside;
    const QPoint at = onInner ? QPoint(18, 18) : QPoint(3, 3);
    QTest::mouseClick(target, Qt::MouseButton(button), {}, at);
    QCOMPARE(form->CurBlock, block);
    QCOMPARE(form->sbBr->value(), brightnessReset ? 0 : shifted);
    // A click on an indicator must not count as a click on the surround too, which would have
    // turned it black.
    QCOMPARE(surroundColor(*form), QColor(Qt::white));
}

void tst_TForm1Modes::helpText()
{
    QPlainTextEdit *memo = form->Memo1;
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(memo->font(), form->font());

    QTextDocument *doc = memo->document();
    // Counted from 0, the blocks run to 52: the heading of the keys is block 40, and its twelve
    // lines fill 41 to 52, the end of the text.
    QCOMPARE(doc->blockCount(), 53);
    // The leading :: is needed because this test function has the same name and hides the free
    // function that returns the text.
    QCOMPARE(doc->toPlainText(), ::helpText());
    QCOMPARE(doc->findBlockByNumber(0).text(), QStringLiteral("Крапик"));
    QCOMPARE(doc->findBlockByNumber(1).text(), QStringLiteral("Утилита подбора цвета."));
    QCOMPARE(doc->findBlockByNumber(40).text(), QStringLiteral("Горячие клавиши:"));
    const QStringList keys{"F1 - Справка",
                           "F2 - Настройка цвета",
                           "F3 - Выбор и палитры",
                           "F4 - Лупа",
                           "F5 - Цвет текста",
                           "F6 - Цвет фона",
                           "F7 - Цвет обрамления",
                           "F8 - Переключение общего фона",
                           "F9 - Копировать код в буфер",
                           "F10 - Вставка кода из буфера",
                           "F11 - Переключения режимов HEX/DEC",
                           "F12 - О программе"};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(doc->findBlockByNumber(41 + i).text(), keys.at(i));

    // Typing changes nothing.
    enter(HelpMode);
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QCOMPARE(doc->toPlainText(), ::helpText());
}

void tst_TForm1Modes::helpLinesFitTheTextArea()
{
    // Every line of the help text is one line on screen: a wrap would leave
    // a word or two on a line of its own.
    enter(HelpMode);
    QPlainTextEdit *memo = form->Memo1;
    QTextDocument *doc = memo->document();
    // The room for a line is the viewport less the document margin on both sides. The margin is
    // rounded up so that the room is not overstated: 3.5 counts as 4 and takes off 8 pixels.
    const int area = memo->viewport()->width() - 2 * qCeil(doc->documentMargin());
    const QFontMetricsF metrics(memo->font());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Built ahead of the two checks so that a failure names the line, its width and the room
        // there was. The line number counts from 1, blockNumber from 0.
        const QString wraps = QStringLiteral("line %1 (%2 px in %3 px): %4")
                                      .arg(block.blockNumber() + 1)
                                      .arg(metrics.horizontalAdvance(block.text()))
                                      .arg(area)
                                      .arg(block.text());
        QVERIFY2(metrics.horizontalAdvance(block.text()) <= area, qPrintable(wraps));
        // A plain text document is laid out on demand, so a block that has not been on screen yet
        // might have no lines to count without this call.
        doc->documentLayout()->blockBoundingRect(block); // lays the block out
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(wraps));
    }
}

void tst_TForm1Modes::helpTextShowsNoCaret()
{
    // A caret shows as soon as a text with one takes the focus: the help
    // text looks the same with the focus and without it.
    enter(HelpMode);
    QPlainTextEdit *memo = form->Memo1;
    QCOMPARE(QApplication::focusWidget(), memo);
    // The first picture is taken with the focus on the text and the second after the focus has
    // left, so a caret drawn in either one makes them differ.
    const QImage focused = memo->viewport()->grab().toImage();
    form->edCode->setFocus();
    QTRY_VERIFY(!memo->hasFocus());
    QCOMPARE(memo->viewport()->grab().toImage(), focused);
}

void tst_TForm1Modes::aboutPanelFillsItsFrame()
{
    // Inside its frame the about mode is one coloured panel to the edges: no
    // line of another colour along them.
    enter(About);
    const QImage shown = form->pnlBorderInfo->grab().toImage();
    // contentsRect leaves out the frame, so the loops run along the outermost pixels inside it.
    // These widget coordinates are used directly as pixel positions in the grabbed picture, which
    // requires a device pixel ratio of 1.
    const QRect inside = form->pnlBorderInfo->contentsRect();
    const QRgb panel = qRgb(96, 118, 161);
    // Wrong pixels are collected instead of failing at the first, and the message lists up to ten,
    // which tells a whole bad edge from a single spot. Both loops visit the corners, so a corner
    // can be listed twice.
    QStringList wrong;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (const int x : {inside.left(), inside.right()}) {
            if (shown.pixel(x, y) != panel)
                wrong << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    }
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (const int y : {inside.top(), inside.bottom()}) {
            if (shown.pixel(x, y) != panel)
                wrong << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char(' '))));
}

void tst_TForm1Modes::aboutPanel()
{
    enter(About);
    QCOMPARE(form->pnlInfo->palette().color(QPalette::Window), QColor(96, 118, 161));
    // One row for each label. A pixels value of 0 leaves the font size unchecked, as for the two
    // author names; their bold type, fit and place are checked like the others.
    struct Expected
    {
        QLabel *label;
        QString text;
        QColor color;
        int pixels;
    };
    const QColor white(Qt::white);
    const QColor amber(255, 191, 0);
    const Expected labels[] = {
            {form->Label6, QStringLiteral("Крапик"), white, 21},
            {form->Label2, AboutInfo::webAddress(), white, 12},
            {form->Label7, QStringLiteral("Идея:"), white, 12},
            {form->Label3, AboutInfo::ideaAuthor(), white, 0},
            {form->ConnectLabel2, AboutInfo::ideaMail(), amber, 12},
            {form->Label8, QStringLiteral("Реализация:"), white, 12},
            {form->Label5, AboutInfo::implementationAuthor(), white, 0},
            {form->ConnectLabel1, AboutInfo::implementationMail(), amber, 12},
            {form->Label4, QStringLiteral("22.04.2k"), white, 12},
            {form->Label9, QStringLiteral("Версия 1.01"), white, 12},
    };
    for (const Expected &e : labels) {
        QVERIFY(e.label);
        QCOMPARE(e.label->text(), e.text);
        QCOMPARE(e.label->palette().color(QPalette::WindowText), e.color);
        QVERIFY(e.label->font().bold());
        if (e.pixels)
            QCOMPARE(e.label->font().pixelSize(), e.pixels);
        // Every text fits its label and stays inside the panel.
        QVERIFY(e.label->fontMetrics().horizontalAdvance(e.text) <= e.label->width());
        QVERIFY(form->pnlInfo->rect().contains(e.label->geometry()));
    }
    // Names never run over their captions.
    QVERIFY(form->Label3->x() > form->Label7->geometry().right());
    QVERIFY(form->Label5->x() > form->Label8->geometry().right());
    for (QLabel *link : {form->Label2, form->ConnectLabel2, form->ConnectLabel1})
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // Image2 is 105 by 105, so (52, 52) is its middle; a pixel there that is not transparent shows
    // that a picture was drawn.
    QVERIFY(form->Image2->pixmap().toImage().pixelColor(52, 52).alpha() > 0);
}

void tst_TForm1Modes::zoomPicture()
{
    // Drawn when the loupe's zoom row first shows, not before the first frame.
    QVERIFY(form->Image1->pixmap().isNull());
    enter(Loupe);
    const QImage drawn = form->Image1->pixmap().toImage();
    // The picture is made for the scale of the screen: 10 by 10 pixels at a ratio of 1, 20 by 20
    // at 2.
    QCOMPARE(drawn.size(), QSize(10, 10) * form->Image1->devicePixelRatioF());
    bool anyInk = false;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            anyInk = anyInk || drawn.pixelColor(x, y).alpha() > 0;
    QVERIFY(anyInk);
    // Leaving and coming back keeps the same picture.
    enter(About);
    enter(Loupe);
    QCOMPARE(form->Image1->pixmap().toImage(), drawn);
}

void tst_TForm1Modes::links_data()
{
    // The expected URLs are built from AboutInfo, the source aboutPanel also compares the labels
    // with, so a changed address needs no edit here.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("url");
    // clang-format off
    QTest::newRow("ConnectLabel2") << "ConnectLabel2" << QUrl(QStringLiteral("mailto:") + AboutInfo::ideaMail());
    QTest::newRow("ConnectLabel1")
        << "ConnectLabel1" << QUrl(QStringLiteral("mailto:") + AboutInfo::implementationMail());
    QTest::newRow("Label2") << "Label2" << AboutInfo::linkUrl(AboutInfo::Link::WebPage);
    // clang-format on
}

void tst_TForm1Modes::links()
{
    QFETCH(QString, label);
    QFETCH(QUrl, url);
    UrlCatcher catcher;
    // While these handlers are set, Qt passes URLs of the three schemes to the catcher's open slot
    // and not to the desktop, so no mail program or browser starts during the test.
    for (const char *scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    enter(About);
    auto *link = form->findChild<QLabel *>(label);
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    // Other buttons, and the second press of a double click, open nothing.
    QTest::mouseClick(link, Qt::RightButton);
    // A label that also answered the right click or this double-click event would raise the count
    // above the 1 expected below.
    QTest::mouseDClick(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
    // The handlers are removed ahead of the comparisons, because a failing comparison returns at
    // once. failedLinkChangesNothing runs in the same process and needs them gone.
    for (const char *scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first(), url);
    // The address is the one the label shows.
    QVERIFY(url.toString().contains(link->text()));
}

void tst_TForm1Modes::failedLinkChangesNothing()
{
    // No handler is registered here and the test platform opens nothing.
    enter(About);
    // An error box would add a top-level widget or take the activation and the focus, so the count
    // and the focus are noted before the clicks.
    const int windows = QApplication::topLevelWidgets().size();
    QWidget *focus = QApplication::focusWidget();
    for (QLabel *link : {form->Label2, form->ConnectLabel2, form->ConnectLabel1})
        QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(mode(), About);
}

// Supplies main, which creates the application and runs the test slots. The moc output is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_TForm1Modes)
#include "tst_TForm1Modes.moc"
