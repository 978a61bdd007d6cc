/*
 * Runs the whole main window through its widgets and checks that its parts still agree afterwards.
 * Most edits are written as short action strings that run() turns into scroll bar, field, radio
 * button or menu input; atRestViolation() then compares the window's State with the fields,
 * slider, code, labels and swatch. init() builds a new window for each test and data row and
 * directs conversion errors into a list, so no modal box stops the run. Tests of the real error
 * box make a second window that uses the default reporter.
 */
#include "TzKrapik.h"

#include "ApplicationInfo.h"
#include "QtTranslations.h"
#include "ChannelText.h"
#include "TEditField.h"
#include "TForm2.h"
#include "TPanel.h"

#include <QtTest>

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <memory>

using krapik::compact::decText;
using krapik::compact::hexText;

namespace {

// Replaces the whole text of a field in one edit, as a paste over a selection does.
void replaceText(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    // insert() puts the text in place of the selection as one change, so the window's handler
    // meets the finished text and not an emptied field, which it would refill at once.
    field->insert(text);
}

// Empties the field with a real key press. One Backspace removes the whole selection, which lets
// the tests see the window put the channel's number back.
void clearField(QLineEdit *field)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Turns a point in a child widget into window coordinates, needed when a click is sent to the
// QWindow and not to the widget itself.
QPoint inWindow(QWidget *widget, QPoint local) { return widget->mapTo(widget->window(), local); }

// Empty when the field shows its whole text: the same pixels whichever end
// the cursor is at (nothing scrolls).
QString clippedText(QLineEdit *field)
{
    // Without focus no cursor is drawn, so the two pictures can differ only by how far the text
    // has scrolled.
    field->clearFocus();
    field->end(false);
    const QImage atEnd = field->grab().toImage();
    field->home(false);
    const QImage atHome = field->grab().toImage();
    return atEnd == atHome ? QString() : QStringLiteral("the text scrolls");
}

} // namespace

class tst_TzKrapik : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row can
    // rely on the window a former row left.
    void init();
    void cleanup();

    void startState();
    void channelEdits_data();
    void channelEdits();
    void conversionErrorKeepsTheText_data();
    void conversionErrorKeepsTheText();
    void defaultErrorBox();
    void hugePasteGivesABoxOfNormalSize();
    void editTargetSwitch();
    void notationRewritesOnlyTheCode();
    void typedCodeThenRefresh();
    void codeShowsWhole_data();
    void codeShowsWhole();
    void channelKeys_data();
    void channelKeys();
    void hexFieldEdits_data();
    void hexFieldEdits();
    void popupMenus();
    void surroundMenu();
    void copyDecimalWhite();
    void copyTypedCode();
    void panelPressLook_data();
    void panelPressLook();
    void aboutBoxToggle();
    void tabOrder_data();
    void tabOrder();
    void closeEndsTheProgram();

private:
    // Checks the state every handled event must leave; empty when all hold.
    QString atRestViolation(const QStringList &badFields = {}, bool codeTyped = false) const;
    // Carries out one action of the script language described at its definition.
    void run(const QString &action);

    std::unique_ptr<TzKrapik> w;
    // Messages the window reported, in order. Tests of valid input require the list to stay empty.
    QStringList errors;
};

void tst_TzKrapik::init()
{
    w = std::make_unique<TzKrapik>();
    errors.clear();
    // Set before the window is shown, so a conversion error ends up in the list and not in a modal
    // box waiting for a click.
    w->setErrorReporter([this](const QString &message) { errors << message; });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_TzKrapik::cleanup() { w.reset(); }

// Compares the State with the widgets part by part and returns at the first mismatch, as a
// sentence that a failed QCOMPARE prints. badFields names the fields allowed to hold text that
// could not be converted; when it is not empty, the colour code goes unchecked too. codeTyped lets
// a code typed by the user differ from the channels.
QString tst_TzKrapik::atRestViolation(const QStringList &badFields, bool codeTyped) const
{
    const TzKrapik::State &s = w->state();
    const int chans[] = {s.ChanR, s.ChanG, s.ChanB};
    const QScrollBar *bars[] = {w->ScrollBar_R, w->ScrollBar_G, w->ScrollBar_B};
    const TEditField *decs[] = {w->EditRdec, w->EditGdec, w->EditBdec};
    const TEditField *hexes[] = {w->EditRhex, w->EditGhex, w->EditBhex};
    for (int i = 0; i < 3; ++i) {
        if (chans[i] < 0 || chans[i] > 255 || chans[i] != bars[i]->value())
            return QStringLiteral("channel %1 is %2, its scroll bar %3")
                    .arg(i)
                    .arg(chans[i])
                    .arg(bars[i]->value());
        if (!badFields.contains(decs[i]->objectName()) && decs[i]->text() != decText(chans[i]))
            return QStringLiteral("%1 shows '%2'").arg(decs[i]->objectName(), decs[i]->text());
        if (!badFields.contains(hexes[i]->objectName()) && hexes[i]->text() != hexText(chans[i]))
            return QStringLiteral("%1 shows '%2'").arg(hexes[i]->objectName(), hexes[i]->text());
    }
    // The channels are the working copy of whichever colour is being edited, so that colour's
    // remembered values must equal them. After "text" and "G=0", for example, both hold 255, 0,
    // 255.
    const bool text = s.EditTarget == TzKrapik::Text;
    const int remembered[]
            = {text ? s.TextR : s.BackR, text ? s.TextG : s.BackG, text ? s.TextB : s.BackB};
    if (!std::equal(std::begin(chans), std::end(chans), std::begin(remembered)))
        return QStringLiteral("the edited colour is not remembered");
    // The slider can go up only as far as the brightest channel has room. For 0, 100, 200 that is
    // 255 - 200 = 55.
    const int maximum = 255 - std::max({s.ChanR, s.ChanG, s.ChanB});
    if (w->TrackBar_bright->maximum() != maximum)
        return QStringLiteral("slider maximum %1, expected %2")
                .arg(w->TrackBar_bright->maximum())
                .arg(maximum);
    if (w->TrackBar_bright->value() < 0 || w->TrackBar_bright->value() > maximum)
        return QStringLiteral("slider position outside its range");
    // BrightLast is the position from which the next slider move is measured. If it fell behind
    // the slider, that move would add the wrong amount to the channels.
    if (s.BrightLast != w->TrackBar_bright->value() || w->Label_X->text() != decText(s.BrightLast))
        return QStringLiteral("slider at %1, BrightLast %2, Label_X '%3'")
                .arg(w->TrackBar_bright->value())
                .arg(s.BrightLast)
                .arg(w->Label_X->text());
    // A typed code stays until the next refresh, so it cannot be compared with the channels here.
    if (!codeTyped && badFields.isEmpty()) {
        const QString code
                = s.CodeMode == krapik::compact::CodeMode::Dec
                          ? QStringLiteral("%1,%2,%3").arg(s.ChanR).arg(s.ChanG).arg(s.ChanB)
                          : hexText(s.ChanR) + hexText(s.ChanG) + hexText(s.ChanB);
        if (w->ColorCode->text() != code)
            return QStringLiteral("code '%1', expected '%2'").arg(w->ColorCode->text(), code);
    }
    // Labels 1 to 3 show the channels being edited, 4 to 6 the letter's colour and 7 to 9 the
    // background's, in the same order as the array below.
    const QLabel *labels[] = {w->Label1, w->Label2, w->Label3, w->Label4, w->Label5,
                              w->Label6, w->Label7, w->Label8, w->Label9};
    const int shown[]
            = {s.ChanR, s.ChanG, s.ChanB, s.TextR, s.TextG, s.TextB, s.BackR, s.BackG, s.BackB};
    for (int i = 0; i < 9; ++i) {
        if (labels[i]->text() != decText(shown[i]))
            return QStringLiteral("Label%1 shows '%2'").arg(i + 1).arg(labels[i]->text());
    }
    if (w->PanelColor->color() != QColor(s.BackR, s.BackG, s.BackB))
        return QStringLiteral("swatch background %1").arg(w->PanelColor->color().name());
    if (w->PanelColor->fontColor() != QColor(s.TextR, s.TextG, s.TextB))
        return QStringLiteral("swatch letter %1").arg(w->PanelColor->fontColor().name());
    return {};
}

// A small script language for the table: "R=100", "slider=10", "typeR:300",
// "clearR", "dec", "hex", "text", "back".
void tst_TzKrapik::run(const QString &action)
{
    // Any letter other than R and G picks blue, so a mistyped letter in a script is not caught
    // here.
    auto bar = [this](QChar c) {
        return c == 'R' ? w->ScrollBar_R : c == 'G' ? w->ScrollBar_G : w->ScrollBar_B;
    };
    auto dec = [this](QChar c) {
        return c == 'R' ? w->EditRdec : c == 'G' ? w->EditGdec : w->EditBdec;
    };
    // Only a channel action has '=' as its second character, so "slider=10" falls through to the
    // next branch. "R=100" sets the red scroll bar to 100.
    if (action.size() > 2 && action[1] == '=')
        bar(action[0])->setValue(action.mid(2).toInt());
    else if (action.startsWith(QLatin1String("slider=")))
        w->TrackBar_bright->setValue(action.mid(7).toInt());
    else if (action.startsWith(QLatin1String("type")))
        replaceText(dec(action[4]), action.mid(6));
    else if (action.startsWith(QLatin1String("clear")))
        clearField(dec(action[5]));
    else if (action == QLatin1String("dec"))
        QTest::mouseClick(w->RadioButtonDec, Qt::LeftButton);
    else if (action == QLatin1String("hex"))
        QTest::mouseClick(w->RadioButtonHex, Qt::LeftButton);
    else if (action == QLatin1String("text"))
        w->N3->trigger();
    else if (action == QLatin1String("back"))
        w->N4->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
}

void tst_TzKrapik::startState()
{
    // The background is edited first: black under a white letter, in Hex notation. The channels
    // are therefore 0, and the slider has its full range of 255.
    QCOMPARE(atRestViolation(), QString());
    QCOMPARE(w->EditRdec->text(), QStringLiteral("0"));
    QCOMPARE(w->EditRhex->text(), QStringLiteral("00"));
    QCOMPARE(w->ColorCode->text(), QStringLiteral("000000"));
    QCOMPARE(w->Label4->text(), QStringLiteral("255"));
    QCOMPARE(w->Label7->text(), QStringLiteral("0"));
    QCOMPARE(w->PanelColor->color(), QColor(Qt::black));
    QCOMPARE(w->PanelColor->fontColor(), QColor(Qt::white));
    QCOMPARE(w->TrackBar_bright->maximum(), 255);
    QCOMPARE(w->Label_X->text(), QStringLiteral("0"));
    QVERIFY(w->RadioButtonHex->isChecked());
    QVERIFY(w->N4->isChecked());
    QVERIFY(w->N1->isChecked());
    QVERIFY(errors.isEmpty());
}

void tst_TzKrapik::channelEdits_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("rdec");
    QTest::addColumn<QString>("rhex");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("sliderPosition");
    QTest::addColumn<int>("sliderMaximum");

    // Each row continues from the state the row above left.
    QStringList script;
    // Adds the row's actions to the script and stores the whole script so far, because each row
    // starts in a new window. "type 300" thus replays "R=100" and "dec" before its own action.
    auto row = [&script](const char *name, const QStringList &actions, QList<int> channels,
                         const char *rdec, const char *rhex, const char *code, int position,
                         int maximum) {
        script += actions;
        QTest::newRow(name) << script << channels << QString::fromLatin1(rdec)
                            << QString::fromLatin1(rhex) << QString::fromLatin1(code) << position
                            << maximum;
    };
    // 100 is 64 in hexadecimal, and 255 - 100 leaves the slider a maximum of 155.
    row("red scroll bar to 100", {"R=100"}, {100, 0, 0}, "100", "64", "640000", 0, 155);
    row("Dec notation", {"dec"}, {100, 0, 0}, "100", "64", "100,0,0", 0, 155);
    // 300 is a valid number beyond the range, so it is clamped to 255 without an error. No room is
    // left for the slider.
    row("type 300", {"typeR:300"}, {255, 0, 0}, "255", "FF", "255,0,0", 0, 0);
    row("type -5", {"typeR:-5"}, {0, 0, 0}, "0", "00", "0,0,0", 0, 255);
    // A dollar sign marks hexadecimal in a decimal field: $1F is 31, and the field is rewritten as
    // "31".
    row("type $1F", {"typeR:$1F"}, {31, 0, 0}, "31", "1F", "31,0,0", 0, 224);
    // An empty field is not an error. It gets the channel's present number back, and the channel
    // stays at 31.
    row("emptied field is refilled", {"clearR"}, {31, 0, 0}, "31", "1F", "31,0,0", 0, 224);
    row("green 100, blue 200, red 0", {"G=100", "B=200", "R=0"}, {0, 100, 200}, "0", "00",
        "0,100,200", 0, 55);
    // Moving the slider adds the same difference to each channel: 0, 100, 200 become 10, 110, 210,
    // and the maximum falls to 255 - 210 = 45.
    row("slider 0 to 10", {"slider=10"}, {10, 110, 210}, "10", "0A", "10,110,210", 10, 45);
    // Blue at 210 still sets the maximum of 45, so the slider keeps its position of 10 although
    // red no longer holds the 10 it gained.
    row("red to 0 leaves the slider", {"R=0"}, {0, 110, 210}, "0", "00", "0,110,210", 10, 45);
    // The move of -10 takes 110 and 210 back to 100 and 200, while red, already 0, stops there.
    row("slider back to 0", {"slider=0"}, {0, 100, 200}, "0", "00", "0,100,200", 0, 55);
    row("slider to 10 again", {"slider=10"}, {10, 110, 210}, "10", "0A", "10,110,210", 10, 45);

    // Starts a new chain from the starting state; the rows above keep their own copies of the
    // script.
    script.clear();
    // The channels rise by 200, which lowers the maximum to 55 and pulls the slider back from 200
    // to 55. The pull-back itself must not darken the colour.
    row("from black one move to 200", {"slider=200"}, {200, 200, 200}, "200", "C8", "C8C8C8", 55,
        55);

    script.clear();
    row("slider 50 over black", {"slider=50"}, {50, 50, 50}, "50", "32", "323232", 50, 205);
    // Red at 255 leaves no room, so the slider drops from 50 to 0. Green and blue keep their 50,
    // because this drop is not the user's move.
    row("red to 255 pulls the slider back", {"R=255"}, {255, 50, 50}, "255", "FF", "FF3232", 0, 0);

    script.clear();
    // Lowering the channels gives the slider more room but does not move it, so it stays at 50
    // over black.
    row("slider 50 then channels to 0", {"slider=50", "R=0", "G=0", "B=0"}, {0, 0, 0}, "0", "00",
        "000000", 50, 255);
    // The difference is 20 - 50 = -30, and channels already at 0 stay there.
    row("slider 50 to 20 over black", {"slider=20"}, {0, 0, 0}, "0", "00", "000000", 20, 255);

    script.clear();
    // Red 250 leaves a maximum of 5. Going to 3 gives 253, 3, 3 and pulls the slider to 2; going
    // to 0 takes 2 off, giving 251, 1, 1 and a maximum of 4. The final 5 is cut to 4, so the
    // colour ends at 255, 5, 5.
    row("pull-backs while brightening near white", {"R=250", "slider=3", "slider=0", "slider=5"},
        {255, 5, 5}, "255", "FF", "FF0505", 0, 0);
}

void tst_TzKrapik::channelEdits()
{
    QFETCH(QStringList, script);
    QFETCH(QList<int>, channels);
    QFETCH(QString, rdec);
    QFETCH(QString, rhex);
    QFETCH(QString, code);
    QFETCH(int, sliderPosition);
    QFETCH(int, sliderMaximum);

    // Checks the window after each action and not just at the end, so a failure names the step
    // that broke it.
    for (const QString &action : script) {
        run(action);
        QVERIFY2(atRestViolation().isEmpty(),
                 qPrintable(action + QStringLiteral(": ") + atRestViolation()));
    }
    const TzKrapik::State &s = w->state();
    QCOMPARE((QList<int>{s.ChanR, s.ChanG, s.ChanB}), channels);
    QCOMPARE(w->EditRdec->text(), rdec);
    QCOMPARE(w->EditRhex->text(), rhex);
    QCOMPARE(w->ColorCode->text(), code);
    QCOMPARE(w->TrackBar_bright->value(), sliderPosition);
    QCOMPARE(w->TrackBar_bright->maximum(), sliderMaximum);
    QCOMPARE(w->Label_X->text(), QString::number(sliderPosition));
    // The background is what is edited throughout; the letter stays white.
    QCOMPARE(w->PanelColor->color(), QColor(channels[0], channels[1], channels[2]));
    QCOMPARE(w->PanelColor->fontColor(), QColor(Qt::white));
    QVERIFY(errors.isEmpty());
}

// Texts that are not numbers, or do not fit 32 bits, in both kinds of field. Out-of-range numbers
// that do convert, such as 300, are clamped instead and belong to channelEdits.
void tst_TzKrapik::conversionErrorKeepsTheText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("letter") << "EditRdec" << "A";
    QTest::newRow("lone minus") << "EditGdec" << "-";
    // One more than the largest signed 32-bit value, 2147483647.
    QTest::newRow("beyond 32 bits") << "EditBdec" << "2147483648";
    QTest::newRow("bad hex after dollar") << "EditRdec" << "$1G";
    QTest::newRow("nine hex digits") << "EditRdec" << "$123456789";
    QTest::newRow("not hexadecimal") << "EditGhex" << "XY";
    // clang-format on
}

void tst_TzKrapik::conversionErrorKeepsTheText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    // Three different values, so a channel written in place of another would show.
    w->ScrollBar_R->setValue(31);
    w->ScrollBar_G->setValue(62);
    w->ScrollBar_B->setValue(93);
    // A copy, not a reference, because it has to keep the values from before the edit.
    const TzKrapik::State before = w->state();
    const QString codeBefore = w->ColorCode->text();

    auto *edit = w->findChild<TEditField *>(field);
    QVERIFY(edit);
    replaceText(edit, text);

    QCOMPARE(errors, QStringList{QStringLiteral("'%1' is not a valid integer value.").arg(text)});
    QCOMPARE(edit->text(), text);
    QCOMPARE(w->state().ChanR, before.ChanR);
    QCOMPARE(w->state().ChanG, before.ChanG);
    QCOMPARE(w->state().ChanB, before.ChanB);
    // Compared here because atRestViolation skips the code once a bad field is named.
    QCOMPARE(w->ColorCode->text(), codeBefore);
    QCOMPARE(atRestViolation({field}), QString());

    // The next refresh of any kind puts the number back.
    w->ScrollBar_B->setValue(94);
    // Moving blue from 93 to 94 was enough to repair a red or green field, so a refresh rewrites
    // the fields of all three channels.
    QCOMPARE(atRestViolation(), QString());
    QCOMPARE(errors.size(), 1);
}

// DEC fills the code field with 11 characters, the longest decimal form. HEX gives six equal
// digits, since 136 is 88 in hexadecimal.
void tst_TzKrapik::codeShowsWhole_data()
{
    QTest::addColumn<bool>("dec");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("code");
    QTest::newRow("DEC") << true << 255 << "255,255,255";
    QTest::newRow("HEX") << false << 136 << "888888";
}

void tst_TzKrapik::codeShowsWhole()
{
    QFETCH(bool, dec);
    QFETCH(int, value);
    QFETCH(QString, code);
    // A new window starts in Hex, so only the decimal row has to switch.
    if (dec)
        QTest::mouseClick(w->RadioButtonDec, Qt::LeftButton);
    for (QScrollBar *bar : {w->ScrollBar_R, w->ScrollBar_G, w->ScrollBar_B})
        bar->setValue(value);
    QCOMPARE(w->ColorCode->text(), code);
    QCOMPARE(clippedText(w->ColorCode), QString());
}

void tst_TzKrapik::channelKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // From 100: Left lowers and Right raises on both kinds; the scroll bars
    // keep Qt's Up, Down and page keys, the slider the track bar's (-1: its
    // maximum, which follows the colour).
    const struct
    {
        int key;
        const char *name;
        int scrollBar;
        int slider;
    } keys[] = {
            {Qt::Key_Left, "Left", 99, 99},      {Qt::Key_Right, "Right", 101, 101},
            {Qt::Key_Up, "Up", 99, 101},         {Qt::Key_Down, "Down", 101, 99},
            {Qt::Key_PageUp, "PageUp", 84, 116}, {Qt::Key_PageDown, "PageDown", 116, 84},
            {Qt::Key_Home, "Home", 0, 0},        {Qt::Key_End, "End", 255, -1},
    };
    // Eight keys on four controls make 32 rows. The three scroll bars share one expected value;
    // the slider has its own.
    for (const auto &k : keys) {
        for (const char *bar : {"ScrollBar_R", "ScrollBar_G", "ScrollBar_B"})
            QTest::addRow("%s %s", bar, k.name) << bar << k.key << k.scrollBar;
        QTest::addRow("TrackBar_bright %s", k.name) << "TrackBar_bright" << k.key << k.slider;
    }
}

void tst_TzKrapik::channelKeys()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, expected);
    // QScrollBar and QSlider both derive from QAbstractSlider, so one lookup by object name serves
    // both.
    auto *slider = w->findChild<QAbstractSlider *>(control);
    QVERIFY(slider);
    slider->setValue(100);
    QTest::keyClick(slider, Qt::Key(key));
    // The maximum is read after the key because End changes it. From 100 over black the slider
    // goes to 155, the channels follow, and the new maximum of 255 - 155 = 100 pulls the slider
    // back to 100.
    QCOMPARE(slider->value(), expected < 0 ? slider->maximum() : expected);
}

void tst_TzKrapik::defaultErrorBox()
{
    // The real reporter shows a modal box; close it from a timer and keep what it showed.
    // Qt's own texts are Russian, as the program loads them; ours stay as they are.
    QVERIFY(krapik::compact::installQtTranslations());
    w->setErrorReporter({});
    // init() gave w a reporter that only collects messages; this second window is left with its
    // default one, which shows the box.
    auto fresh = std::make_unique<TzKrapik>();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString okText;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; it then does nothing and tries again 10 ms
        // later.
        if (!box)
            return;
        // Everything is copied out before done() closes the box, since the checks run after it has
        // gone.
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        okText = box->button(QMessageBox::Ok)->text();
        box->done(QMessageBox::Ok);
    });
    // The timer has to be running before the edit: replaceText does not return until the modal box
    // is closed, and only this timer closes it.
    closer.start();
    replaceText(fresh->EditRdec, QStringLiteral("A"));
    closer.stop();

    QCOMPARE(title, QStringLiteral("Крапик"));
    QCOMPARE(text, QStringLiteral("'A' is not a valid integer value."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(okText.remove(QLatin1Char('&')), QStringLiteral("ОК"));
    // The program goes on with the bad text in the field.
    QCOMPARE(fresh->EditRdec->text(), QStringLiteral("A"));
    // The failed edit left the channel at 0, so 5 is a real change and triggers the refresh that
    // replaces the "A".
    fresh->ScrollBar_R->setValue(5);
    QCOMPARE(fresh->EditRdec->text(), QStringLiteral("5"));
}

void tst_TzKrapik::hugePasteGivesABoxOfNormalSize()
{
    w->setErrorReporter({});
    auto fresh = std::make_unique<TzKrapik>();
    QString text;
    QSize size;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        // Measured while the box is still on screen, when it has been laid out for its text.
        size = box->size();
        box->done(QMessageBox::Ok);
    });
    closer.start();
    // Two megabytes of one line, as a paste from a careless copy.
    replaceText(fresh->EditRdec, QString(2 * 1024 * 1024, QLatin1Char('9')));
    closer.stop();

    // The form stays; the value is cut to 40 characters, the last an ellipsis.
    QCOMPARE(text, QStringLiteral("'%1\u2026' is not a valid integer value.")
                           .arg(QString(39, QLatin1Char('9'))));
    // The limits are loose because fonts and styles differ; they only have to tell a normal box
    // from one stretched by a very long line.
    QVERIFY2(size.width() < 600 && size.height() < 300,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

void tst_TzKrapik::editTargetSwitch()
{
    // Switching the target loads the letter's white into the channels, so fields, code and slider
    // show 255s while the swatch keeps both of its colours.
    run("text");
    QVERIFY(w->N3->isChecked());
    QVERIFY(!w->N4->isChecked());
    QCOMPARE(atRestViolation(), QString());
    QCOMPARE(w->EditRdec->text(), QStringLiteral("255"));
    QCOMPARE(w->EditGhex->text(), QStringLiteral("FF"));
    QCOMPARE(w->ColorCode->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(w->TrackBar_bright->maximum(), 0);
    QCOMPARE(w->PanelColor->fontColor(), QColor(Qt::white));
    QCOMPARE(w->Label7->text(), QStringLiteral("0"));

    run("G=0");
    QCOMPARE(atRestViolation(), QString());
    // The edit now reaches the letter: green goes from 255 to 0, and the background stays black.
    QCOMPARE(w->PanelColor->fontColor(), QColor(255, 0, 255));
    QCOMPARE((QStringList{w->Label4->text(), w->Label5->text(), w->Label6->text()}),
             (QStringList{"255", "0", "255"}));

    // Choosing the item already checked changes nothing.
    run("text");
    // Had the repeated choice loaded white again, green would be 255 here.
    QCOMPARE(w->state().ChanG, 0);
    QCOMPARE(w->ColorCode->text(), QStringLiteral("FF00FF"));

    run("back");
    QVERIFY(w->N4->isChecked());
    QVERIFY(!w->N3->isChecked());
    QCOMPARE(atRestViolation(), QString());
    QCOMPARE(w->ColorCode->text(), QStringLiteral("000000"));
    QCOMPARE(w->PanelColor->fontColor(), QColor(255, 0, 255));
    QCOMPARE(w->PanelColor->color(), QColor(Qt::black));
    QCOMPARE(w->TrackBar_bright->maximum(), 255);

    // Back to the letter with a brightened background: the letter's colour comes back whole.
    run("slider=40");
    run("text");
    QCOMPARE(atRestViolation(), QString());
    QCOMPARE(w->ColorCode->text(), QStringLiteral("FF00FF"));
    QCOMPARE(w->PanelColor->color(), QColor(40, 40, 40));
    // The slider stood at 40 for the background. The letter's 255 leaves it no room, so it falls
    // to 0, and neither colour may change with it.
    QCOMPARE(w->TrackBar_bright->value(), 0);
}

void tst_TzKrapik::notationRewritesOnlyTheCode()
{
    run("R=10");
    run("G=110");
    run("B=210");
    // 10, 110 and 210 are 0A, 6E and D2.
    QCOMPARE(w->ColorCode->text(), QStringLiteral("0A6ED2"));
    run("dec");
    QCOMPARE(w->ColorCode->text(), QStringLiteral("10,110,210"));
    QCOMPARE(w->state().CodeMode, krapik::compact::CodeMode::Dec);
    // The notation affects the code alone; the hex fields stay hexadecimal in Dec mode.
    QCOMPARE(w->EditGhex->text(), QStringLiteral("6E"));
    QCOMPARE(w->PanelColor->color(), QColor(10, 110, 210));
    run("hex");
    QCOMPARE(w->ColorCode->text(), QStringLiteral("0A6ED2"));
    QCOMPARE(w->state().CodeMode, krapik::compact::CodeMode::Hex);

    // Decimal white fills 11 characters although only 6 can be typed.
    run("dec");
    run("text");
    QCOMPARE(w->ColorCode->text(), QStringLiteral("255,255,255"));
}

void tst_TzKrapik::typedCodeThenRefresh()
{
    run("R=100");
    w->ColorCode->setFocus();
    w->ColorCode->selectAll();
    // Eight characters are typed over the selection, and the last two are refused by the limit of
    // 6.
    QTest::keyClicks(w->ColorCode, QStringLiteral("ABCDEF99"));
    QCOMPARE(w->ColorCode->text(), QStringLiteral("ABCDEF"));
    // The typed code is not read back into the colour, so everything except the code must still
    // match red 100.
    QCOMPARE(atRestViolation({}, true), QString());
    QCOMPARE(w->state().ChanR, 100);
    QCOMPARE(w->PanelColor->color(), QColor(100, 0, 0));

    run("G=1");
    // The next change of a channel overwrites the typed code: 100, 1, 0 give 64, 01, 00.
    QCOMPARE(w->ColorCode->text(), QStringLiteral("640100"));
}

void tst_TzKrapik::hexFieldEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("channels");

    // clang-format off
    QTest::newRow("two digits") << "EditRhex" << "7F" << QList<int>{127, 20, 30};
    QTest::newRow("lower case typed") << "EditGhex" << "c8" << QList<int>{10, 200, 30};
    // A single digit is valid: A is 10, and the field ends up showing it padded, as "0A".
    QTest::newRow("one digit") << "EditBhex" << "A" << QList<int>{10, 20, 10};
    QTest::newRow("beyond FF clamps") << "EditRhex" << "1FF" << QList<int>{255, 20, 30};
    // Twenty digits would not fit an integer, yet a hex field clamps them to 255 and reports no
    // error.
    QTest::newRow("many digits clamp") << "EditRhex" << "FFFFFFFFFFFFFFFFFFFF" << QList<int>{255, 20, 30};
    QTest::newRow("emptied is refilled") << "EditGhex" << "" << QList<int>{10, 20, 30};
    // clang-format on
}

void tst_TzKrapik::hexFieldEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QList<int>, channels);

    run("R=10");
    run("G=20");
    run("B=30");
    auto *edit = w->findChild<TEditField *>(field);
    QVERIFY(edit);
    if (text.isEmpty()) {
        // Typing an empty text would send no keys at all, so this row deletes the old digits
        // instead.
        clearField(edit);
    } else {
        edit->setFocus();
        edit->selectAll();
        // Sent key by key, unlike replaceText, so each digit is an edit of its own and lower case
        // goes through the field's typing rules.
        QTest::keyClicks(edit, text);
    }
    const TzKrapik::State &s = w->state();
    QCOMPARE((QList<int>{s.ChanR, s.ChanG, s.ChanB}), channels);
    QCOMPARE(atRestViolation(), QString());
    QVERIFY(errors.isEmpty());
}

void tst_TzKrapik::popupMenus()
{
    // Right clicks go through the window, as the desktop delivers them.
    QWindow *window = w->windowHandle();
    // The click is sent to the window at the swatch's position, so finding the widget under the
    // pointer is part of the test.
    QTest::mouseClick(window, Qt::RightButton, {}, inWindow(w->PanelColor, {26, 26}));
    QTRY_VERIFY(w->PopupMenuViewer->isVisible());
    QVERIFY(!w->PopupMenuBG->isVisible());
    QCOMPARE(w->PopupMenuViewer->actions(), (QList<QAction *>{w->N3, w->N4}));
    w->PopupMenuViewer->hide();

    QTest::mouseClick(window, Qt::RightButton, {}, inWindow(w->PanelColorBG, {6, 6}));
    QTRY_VERIFY(w->PopupMenuBG->isVisible());
    QVERIFY(!w->PopupMenuViewer->isVisible());
    // The order of the actions is the order of the menu's items, so this checks the layout as well
    // as the contents.
    QCOMPARE(w->PopupMenuBG->actions(), (QList<QAction *>{w->N1, w->N5, w->N2}));

    // Choosing an item with the mouse runs its handler.
    QTest::mouseClick(w->PopupMenuBG, Qt::LeftButton, {},
                      w->PopupMenuBG->actionGeometry(w->N5).center());
    QTRY_VERIFY(!w->PopupMenuBG->isVisible());
    QCOMPARE(w->PanelColorBG->color(), QColor(128, 128, 128));

    // Each item must be checkable, sit in an exclusive group and have no keyboard shortcut.
    for (QAction *item : {w->N1, w->N5, w->N2, w->N3, w->N4}) {
        QVERIFY(item->isCheckable());
        QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
        QVERIFY(item->shortcut().isEmpty());
    }
}

void tst_TzKrapik::surroundMenu()
{
    // Sets up a background of 100, 0, 0 and a letter of 255, 255, 0, so that a surround choice
    // leaking into either colour would be seen.
    run("R=100");
    run("text");
    run("B=0");
    const QString code = w->ColorCode->text();
    const TzKrapik::State before = w->state();

    w->N5->trigger();
    QCOMPARE(w->PanelColorBG->color(), QColor(128, 128, 128));
    QVERIFY(w->N5->isChecked());
    w->N2->trigger();
    QCOMPARE(w->PanelColorBG->color(), QColor(0, 0, 0));
    QVERIFY(w->N2->isChecked());
    // The group is exclusive, so checking N2 has to clear the other two.
    QVERIFY(!w->N1->isChecked() && !w->N5->isChecked());

    // The surround is for viewing only: the code, both colours and the choice of what is edited
    // stay as they were.
    QCOMPARE(w->ColorCode->text(), code);
    QCOMPARE(w->PanelColor->color(), QColor(100, 0, 0));
    QCOMPARE(w->PanelColor->fontColor(), QColor(255, 255, 0));
    QCOMPARE(w->state().ChanB, before.ChanB);
    QCOMPARE(w->state().BackR, before.BackR);
    QVERIFY(w->N3->isChecked());

    w->N1->trigger();
    QCOMPARE(w->PanelColorBG->color(), QColor(255, 255, 255));
}

void tst_TzKrapik::copyDecimalWhite()
{
    run("dec");
    run("text");
    // A known text goes in first, so a copy that never happened cannot pass on old clipboard
    // contents.
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QTest::mouseClick(w->PanelCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("255,255,255"));
    // The copy holds the full 11 characters; the typing limit of 6 does not shorten it.
    QCOMPARE(QGuiApplication::clipboard()->text().size(), 11);
    QCOMPARE(w->PanelCopy->bevelOuter(), TPanel::Bevel::Raised);
}

void tst_TzKrapik::copyTypedCode()
{
    w->ColorCode->setFocus();
    w->ColorCode->selectAll();
    QTest::keyClicks(w->ColorCode, QStringLiteral("#12ab"));
    QTest::mouseClick(w->PanelCopy, Qt::LeftButton);
    // The copy takes the field's text as it stands, keeping the '#' and the lower case, and leaves
    // the channels alone.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#12ab"));
    QCOMPARE(w->state().ChanR, 0);
}

void tst_TzKrapik::panelPressLook_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("copies");

    QTest::newRow("left click inside") << int(Qt::LeftButton) << QPoint(40, 20) << true;
    QTest::newRow("left released outside") << int(Qt::LeftButton) << QPoint(200, 20) << false;
    // Pixels count from 0, so the first x outside a panel equals its width; this row tests that
    // exact boundary.
    QTest::newRow("left released just off the edge")
            << int(Qt::LeftButton) << QPoint(86, 20) << false;
    QTest::newRow("right click inside") << int(Qt::RightButton) << QPoint(40, 20) << false;
    QTest::newRow("middle click inside") << int(Qt::MiddleButton) << QPoint(40, 20) << false;
}

void tst_TzKrapik::panelPressLook()
{
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, copies);

    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(w->PanelCopy, mouseButton, {}, QPoint(40, 20));
    // The panel looks pressed under any of the three buttons, though only a left click released
    // inside copies.
    QCOMPARE(w->PanelCopy->bevelOuter(), TPanel::Bevel::Lowered);
    QCOMPARE(w->PanelClose->bevelOuter(), TPanel::Bevel::Raised);
    // The panel that took the press gets the release wherever the pointer is.
    QTest::mouseRelease(w->PanelCopy, mouseButton, {}, releaseAt);
    QCOMPARE(w->PanelCopy->bevelOuter(), TPanel::Bevel::Raised);
    // "000000" is the code of the black a new window starts with.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             copies ? QStringLiteral("000000") : QStringLiteral("sentinel"));
    QVERIFY(w->isVisible());

    // The close panel looks pressed the same way; released outside it does not close.
    QTest::mousePress(w->PanelClose, Qt::LeftButton, {}, QPoint(40, 13));
    QCOMPARE(w->PanelClose->bevelOuter(), TPanel::Bevel::Lowered);
    // A negative y lies above the panel, so the release is outside and must not close the window.
    QTest::mouseRelease(w->PanelClose, Qt::LeftButton, {}, QPoint(40, -30));
    QCOMPARE(w->PanelClose->bevelOuter(), TPanel::Bevel::Raised);
    QVERIFY(w->isVisible());
}

void tst_TzKrapik::closeEndsTheProgram()
{
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());

    // The about box is opened first to check that closing the main window takes it away too.
    w->BitBtn2Click();
    QVERIFY(w->aboutBox()->isVisible());

    // Run the application's message loop and click "Закрыть" inside it: the loop must end.
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(w->PanelClose, Qt::LeftButton); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    // If the click does not end the loop within 20 seconds, the guard ends it with code 2, and the
    // comparison with 0 fails instead of the test hanging.
    guard.start(20000);
    // The single-shot timer set above fires only once this loop runs, so the click arrives inside
    // it.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->aboutBox()->isVisible());
}

void tst_TzKrapik::aboutBoxToggle()
{
    TForm2 *about = w->aboutBox();
    QVERIFY(!about->isVisible());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));

    QTest::keyClick(w.get(), Qt::Key_F1);
    QVERIFY(about->isVisible());
    const QRect desktop = about->screen()->geometry();
    // The offset never goes below 0, so a box wider than the desktop starts at its left edge.
    QCOMPARE(about->x(),
             desktop.x() + std::max(0, (desktop.width() - about->frameGeometry().width()) / 2));
    QCOMPARE(about->y(),
             desktop.y() + std::max(0, (desktop.height() - about->frameGeometry().height()) / 2));
    // The main window stays usable beside it.
    run("R=7");
    QCOMPARE(w->ColorCode->text(), QStringLiteral("070000"));

    QTest::keyClick(w.get(), Qt::Key_F1);
    QVERIFY(!about->isVisible());

    // Moved away, it is centred again at the next showing.
    about->move(0, 0);
    // The handler does the same as F1: it shows a hidden box and centres it anew.
    w->BitBtn2Click();
    QVERIFY(about->isVisible());
    QCOMPARE(about->x(),
             desktop.x() + std::max(0, (desktop.width() - about->frameGeometry().width()) / 2));

    // F1 in the about box hides it as well (Escape is the box's own, tested with it).
    about->activateWindow();
    // A tool window counts as active with its owner; wait for the box itself.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(about));
    QTest::keyClick(about, Qt::Key_F1);
    QVERIFY(!about->isVisible());
}

// Radio buttons of one group take a single Tab stop, the checked one, so the expected round
// depends on the notation.
void tst_TzKrapik::tabOrder_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("radio");

    QTest::newRow("Hex checked") << false << "RadioButtonHex";
    QTest::newRow("Dec checked") << true << "RadioButtonDec";
}

void tst_TzKrapik::tabOrder()
{
    QFETCH(bool, decimal);
    QFETCH(QString, radio);

    if (decimal)
        run("dec");
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->ScrollBar_R->setFocus();
    // Waits for the focus to arrive, because the first Tab is sent to whichever widget holds it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->ScrollBar_R));

    // One full round of twelve stops, ending where it began. The decimal fields run red, green,
    // blue and the hex fields blue, green, red.
    const QStringList expected = {"ScrollBar_G", "ScrollBar_B", "ColorCode", "TrackBar_bright",
                                  radio,         "EditRdec",    "EditGdec",  "EditBdec",
                                  "EditBhex",    "EditGhex",    "EditRhex",  "ScrollBar_R"};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Each Tab goes to the widget that has the focus now, so the list records the real path
        // from one control to the next.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

QTEST_MAIN(tst_TzKrapik)
#include "tst_TzKrapik.moc"
