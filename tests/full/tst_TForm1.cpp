/*
 * Drives a live colour window through its track bars, fields, label, buttons and keys, and checks
 * that they go on showing the same colour. A test starts in a freshly opened window at the grey
 * 125,125,125, sends input as widget events or through helpers such as drag and typeInto, and
 * reads the result back from the fields, previews and sample colours. Three colours are kept, and
 * CurBlock names the one being edited: 1 frame, 2 background, 3 text. A brightness shift moves the
 * three channels of that colour together, within limits set by its base colour.
 */
#include "controls/TEsGradient.h"
#include "full/WindowFixture.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Holds copies of the channel positions, so later moves of the track bars don't change it.
struct Rgb
{
    int r, g, b;
};

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// What a real double click delivers to a widget: press, release, double click, release.
void doubleClick(QWidget *widget)
{
    // Two releases reach the widget in all, so a control that acts on release acts twice.
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

// Empty when the field shows its whole text: the same pixels whichever end
// the cursor is at (nothing scrolls), and no ink in its first or last column.
QString clippedText(QLineEdit *field)
{
    // A focused field draws a cursor, whose pixels would differ between the two ends and look like
    // scrolling.
    field->clearFocus();
    const QString text = field->text();
    field->setText(QString());
    // Grabbed without text as the reference for border and background: a difference from it is
    // ink.
    const QImage empty = field->grab().toImage();
    field->setText(text);
    // A text too wide for the field scrolls to show its tail here, and home below scrolls it back,
    // so the two grabs differ.
    field->end(false);
    const QImage atEnd = field->grab().toImage();
    field->home(false);
    const QImage atHome = field->grab().toImage();
    if (atEnd != atHome)
        return QStringLiteral("the text scrolls");
    // Text can fit without scrolling and still touch the edge. For a field 64 wide the columns
    // compared are 0 and 63.
    for (const int x : {0, empty.width() - 1}) {
        for (int y = 0; y < empty.height(); ++y) {
            if (atHome.pixel(x, y) != empty.pixel(x, y))
                return QStringLiteral("text at the border, column %1").arg(x);
        }
    }
    return {};
}

} // namespace

// moc requires QObject to be the first base. Among the slots, a name ending in _data fills the
// table for the slot without that ending, which then runs once per row.
class tst_TForm1 : public QObject, public WindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around a test function and, where there is a table, around
    // one row at a time. Rows therefore don't inherit colour, notation or focus from earlier ones.
    // The clipboard lies outside the window and does carry over.
    void init();
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void startUpState();
    void nothingRunsBeforeFirstActivation();
    void inputBeforeActivationActivatesFirst();
    void laterActivationChangesNothing();

    void channelDrag();
    void userMovesRunTheHandler_data();
    void userMovesRunTheHandler();
    void repeatedNotificationGivesSameDisplay();
    void brightnessMoves();
    void brightnessRange_data();
    void brightnessRange();

    void indicatorSwitching();
    void indicatorByMouse();
    void indicatorKeys();

    void notationToggle();
    void notationDoubleClick();
    void notationToggleDiscardsEdit();
    void codeShowsWhole_data();
    void codeShowsWhole();
    void trackBarKeys_data();
    void trackBarKeys();

    void channelCommit_data();
    void channelCommit();
    void channelFocusLossUnedited();
    void fieldsUpperCaseAndLength();
    void brightnessCommit_data();
    void brightnessCommit();
    void codeCommit_data();
    void codeCommit();

    void copyUncommittedCode();
    void copyByKey();
    void paste_data();
    void paste();
    void pasteWithNoTextCommitsTheField_data();
    void pasteWithNoTextCommitsTheField();

private:
    void typeInto(QLineEdit *edit, const QString &text);
    void leave(QLineEdit *edit);
    Rgb tracks() const { return {form->sbR->value(), form->sbG->value(), form->sbB->value()}; }
};

void tst_TForm1::init() { openWindow(); }

void tst_TForm1::cleanup() { closeWindow(); }

// Types over the whole text with key events and commits nothing in this field: the caller follows
// with Enter or leave. Taking the focus makes the field that had it lose it, and that loss commits
// the other field.
void tst_TForm1::typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // keyClicks with an empty string sends nothing and would leave the old text selected, so an
    // empty entry is made with Delete.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Tab hands the focus to the next widget, which commits the field by focus loss rather than by
// Enter.
void tst_TForm1::leave(QLineEdit *edit)
{
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(!edit->hasFocus());
}

void tst_TForm1::window()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Крапик"));
    QCOMPARE(form->size(), QSize(369, 166));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form->font().pixelSize(), 11);
    QCOMPARE(form->focusWidget(), form->sbR);

    QCOMPARE(form->btnCopy->toolTip(), QStringLiteral("Копировать код в буфер"));
    QCOMPARE(form->btnPaste->toolTip(), QStringLiteral("Вставить код из буфера"));
    // A button that took the focus would make the field being edited lose it, and so commit its
    // text before the click is handled.
    QCOMPARE(form->btnCopy->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->btnPaste->focusPolicy(), Qt::NoFocus);

    QCOMPARE(form->pnlColorInside->text(), QStringLiteral("A"));
    QCOMPARE(form->pnlColorInside->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(form->pnlColorInside->font().pixelSize(), 32);
    QVERIFY(form->pnlColorInside->font().bold());
    QCOMPARE(form->lblType->cursor().shape(), Qt::PointingHandCursor);

    // Keyboard order of the adjustment mode.
    const QList<QWidget *> order{form->sbR, form->sbG, form->sbB,  form->sbBr,  form->edR,
                                 form->edG, form->edB, form->edBr, form->edCode};
    // Starts at 1 because the focus on the first entry, sbR, is checked above. Nine widgets take
    // eight Tab presses, each sent to the widget reached by the one before.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(form->focusWidget(), order.at(i));
    }
}

// Positions are relative to the parent, so rows under different parents line up only after adding
// the parent's offset: sbG is at 34 inside pnlControl, which starts at 29, giving 63, the top of
// pnlG.
void tst_TForm1::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    // clang-format off
    QTest::newRow("tbMain") << "tbMain" << "Form1" << QRect(0, 0, 369, 24);
    QTest::newRow("btnCopy") << "btnCopy" << "tbMain" << QRect(5, 1, 23, 22);
    QTest::newRow("btnPaste") << "btnPaste" << "tbMain" << QRect(28, 1, 23, 22);
    QTest::newRow("pnlControl") << "pnlControl" << "Form1" << QRect(107, 29, 210, 140);
    QTest::newRow("sbR") << "sbR" << "pnlControl" << QRect(0, 0, 210, 17);
    QTest::newRow("sbG") << "sbG" << "pnlControl" << QRect(0, 34, 210, 17);
    QTest::newRow("sbB") << "sbB" << "pnlControl" << QRect(0, 68, 210, 17);
    QTest::newRow("sbBr") << "sbBr" << "pnlControl" << QRect(0, 102, 210, 17);
    QTest::newRow("pnlBorderR") << "pnlBorderR" << "pnlControl" << QRect(8, 18, 195, 13);
    QTest::newRow("grR") << "grR" << "pnlBorderR" << QRect(1, 1, 192, 10);
    QTest::newRow("pnlBorderG") << "pnlBorderG" << "pnlControl" << QRect(8, 52, 195, 13);
    QTest::newRow("grG") << "grG" << "pnlBorderG" << QRect(1, 1, 192, 10);
    QTest::newRow("pnlBorderB") << "pnlBorderB" << "pnlControl" << QRect(8, 86, 195, 13);
    QTest::newRow("grB") << "grB" << "pnlBorderB" << QRect(1, 1, 192, 10);
    QTest::newRow("pnlBorderBr") << "pnlBorderBr" << "pnlControl" << QRect(8, 120, 195, 12);
    QTest::newRow("grBr") << "grBr" << "pnlBorderBr" << QRect(1, 1, 192, 9);
    QTest::newRow("pnlBorderColor") << "pnlBorderColor" << "Form1" << QRect(5, 29, 99, 99);
    QTest::newRow("pnlBW") << "pnlBW" << "pnlBorderColor" << QRect(1, 1, 96, 96);
    // The nested squares are centred: 15 + 66 + 15 fills the 96 of pnlBW, and 15 + 36 + 15 fills
    // the 66 of pnlColorOutside. The mouse tests rely on this ring of 15 pixels.
    QTest::newRow("pnlColorOutside") << "pnlColorOutside" << "pnlBW" << QRect(15, 15, 66, 66);
    QTest::newRow("pnlColorInside") << "pnlColorInside" << "pnlColorOutside" << QRect(15, 15, 36, 36);
    QTest::newRow("pnlR") << "pnlR" << "Form1" << QRect(320, 29, 44, 18);
    QTest::newRow("pnlG") << "pnlG" << "Form1" << QRect(320, 63, 44, 18);
    QTest::newRow("pnlB") << "pnlB" << "Form1" << QRect(320, 97, 44, 18);
    QTest::newRow("pnlBr") << "pnlBr" << "Form1" << QRect(320, 131, 44, 18);
    QTest::newRow("Shape6") << "Shape6" << "pnlR" << QRect(3, 4, 10, 10);
    QTest::newRow("Shape7") << "Shape7" << "pnlG" << QRect(3, 4, 10, 10);
    QTest::newRow("Shape8") << "Shape8" << "pnlB" << QRect(3, 4, 10, 10);
    QTest::newRow("Shape9") << "Shape9" << "pnlBr" << QRect(3, 4, 10, 10);
    QTest::newRow("EsGradient1") << "EsGradient1" << "pnlBr" << QRect(4, 5, 8, 8);
    QTest::newRow("edR") << "edR" << "pnlR" << QRect(18, 2, 24, 14);
    QTest::newRow("edG") << "edG" << "pnlG" << QRect(18, 2, 24, 14);
    QTest::newRow("edB") << "edB" << "pnlB" << QRect(18, 2, 24, 14);
    QTest::newRow("edBr") << "edBr" << "pnlBr" << QRect(18, 2, 24, 14);
    QTest::newRow("pnlCode") << "pnlCode" << "Form1" << QRect(5, 131, 99, 18);
    QTest::newRow("lblType") << "lblType" << "pnlCode" << QRect(5, 2, 26, 14);
    QTest::newRow("edCode") << "edCode" << "pnlCode" << QRect(32, 2, 64, 14);
    // clang-format on
}

void tst_TForm1::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    // The lookup by name searches the whole tree, so it proves nothing about the parent, which is
    // compared separately.
    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
}

void tst_TForm1::startUpState()
{
    QCOMPARE(form->CurBlock, 1);
    QVERIFY(form->TracksLive);
    // Two notations are in use at a time: while the code is hexadecimal the channel fields are
    // decimal, and switching swaps both. Hence 125 in edR beside 7D7D7D in edCode.
    QVERIFY(form->CodeIsHex);
    QCOMPARE((Rgb{form->BlockR[1], form->BlockG[1], form->BlockB[1]}).r, 125);
    QCOMPARE(form->BlockR[2] + form->BlockG[2] + form->BlockB[2], 3 * 255);
    QCOMPARE(form->BlockR[3] + form->BlockG[3] + form->BlockB[3], 0);

    compareTracks(125, 125, 125);
    for (QSlider *s : {form->sbR, form->sbG, form->sbB}) {
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 255);
        QCOMPARE(s->pageStep(), 16);
        QCOMPARE(s->singleStep(), 1);
        QCOMPARE(s->tickPosition(), QSlider::NoTicks);
    }
    // The shift may go down until the smallest channel reaches 0 and up until the largest reaches
    // 255: here -125 and 255 - 125 = 130.
    QCOMPARE(form->sbBr->minimum(), -125);
    QCOMPARE(form->sbBr->maximum(), 130);
    QCOMPARE(form->sbBr->value(), 0);
    QCOMPARE(form->sbBrTag, 0);

    QCOMPARE(form->edR->text(), QStringLiteral("125"));
    QCOMPARE(form->edG->text(), QStringLiteral("125"));
    QCOMPARE(form->edB->text(), QStringLiteral("125"));
    QCOMPARE(form->edBr->text(), QStringLiteral("0"));
    QCOMPARE(form->edCode->text(), QStringLiteral("7D7D7D"));
    QCOMPARE(form->lblType->text(), QStringLiteral("HEX"));
    QCOMPARE(form->edR->maxLength(), 3);
    QCOMPARE(form->edCode->maxLength(), 6);

    QCOMPARE(form->grBr->fromQColor(), rgb(0, 0, 0));
    QCOMPARE(form->grBr->toQColor(), rgb(255, 255, 255));
    // A channel preview runs over its own channel from 0 to 255 with the other two held at their
    // present values.
    QCOMPARE(form->grR->fromQColor(), rgb(0, 125, 125));
    QCOMPARE(form->grR->toQColor(), rgb(255, 125, 125));
    QCOMPARE(form->grG->fromQColor(), rgb(125, 0, 125));
    QCOMPARE(form->grB->toQColor(), rgb(125, 125, 255));
    QCOMPARE(form->grR->ColorBands(), 86);
    QCOMPARE(form->EsGradient1->ColorBands(), 8);

    QCOMPARE(frameColor(*form), rgb(125, 125, 125));
    QCOMPARE(backgroundColor(*form), rgb(255, 255, 255));
    QCOMPARE(textColor(*form), rgb(0, 0, 0));
}

void tst_TForm1::nothingRunsBeforeFirstActivation()
{
    TForm1 fresh;
    QVERIFY(!fresh.TracksLive);
    QVERIFY(!fresh.activated());
    // A move that reaches the handler before the first activation does nothing.
    fresh.sbR->triggerAction(QAbstractSlider::SliderToMaximum);
    // The slider itself has moved, because Qt changes the value whatever the handler does; the
    // fields, the brightness range and the sample stay as built.
    QCOMPARE(fresh.sbR->value(), 255);
    QCOMPARE(fresh.edR->text(), QStringLiteral("125"));
    QCOMPARE(fresh.edCode->text(), QStringLiteral("7D7D7D"));
    QCOMPARE(fresh.sbBr->maximum(), 130);
    QCOMPARE(frameColor(fresh), rgb(125, 125, 125));

    fresh.FormActivate();
    QVERIFY(fresh.TracksLive);
    fresh.sbG->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(fresh.edG->text(), QStringLiteral("0"));
}

void tst_TForm1::inputBeforeActivationActivatesFirst()
{
    // The click that activates the window may arrive before the activation.
    TForm1 fresh;
    QVERIFY(!fresh.activated());
    QTest::keyClick(form->sbB, Qt::Key_Right); // another window's input changes nothing here
    QVERIFY(!fresh.activated());
    // The key must activate the window first and be handled second. In the reverse order sbB would
    // move to 0 while edB stayed at 125, as with moves made before activation.
    QTest::keyClick(fresh.sbB, Qt::Key_Home);
    QVERIFY(fresh.activated());
    QCOMPARE(fresh.edB->text(), QStringLiteral("0"));
    QCOMPARE(fresh.edCode->text(), QStringLiteral("7D7D00"));
}

void tst_TForm1::laterActivationChangesNothing()
{
    // Notation and indicator are both taken away from their start-up values, so an activation that
    // set up the window again would show.
    QTest::mouseClick(form->lblType, Qt::LeftButton);
    form->SetCurBlock(2);
    QVERIFY(!form->CodeIsHex);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    QCOMPARE(form->CurBlock, 2);
    QVERIFY(!form->CodeIsHex);
    QCOMPARE(form->lblType->text(), QStringLiteral("DEC"));
    QCOMPARE(form->BlockR[1], 125);
}

void tst_TForm1::channelDrag()
{
    // Red 200 is C8 and 125 is 7D. The move shows in the previews of green and blue, which hold
    // red fixed, while red's own preview stays as it was.
    drag(form->sbR, 200);
    QCOMPARE(form->edR->text(), QStringLiteral("200"));
    QCOMPARE(form->edG->text(), QStringLiteral("125"));
    QCOMPARE(form->edCode->text(), QStringLiteral("C87D7D"));
    QCOMPARE(frameColor(*form), rgb(200, 125, 125));
    QCOMPARE(backgroundColor(*form), rgb(255, 255, 255));
    QCOMPARE(textColor(*form), rgb(0, 0, 0));
    QCOMPARE(form->grG->fromQColor(), rgb(200, 0, 125));
    QCOMPARE(form->grG->toQColor(), rgb(200, 255, 125));
    QCOMPARE(form->grB->fromQColor(), rgb(200, 125, 0));
    QCOMPARE(form->grB->toQColor(), rgb(200, 125, 255));
    QCOMPARE(form->grR->fromQColor(), rgb(0, 125, 125));
    QCOMPARE(form->grR->toQColor(), rgb(255, 125, 125));
    QCOMPARE(form->sbBr->minimum(), -125);
    QCOMPARE(form->sbBr->maximum(), 55);
    QCOMPARE(form->sbBr->value(), 0);
    // The brightness range follows from these two: minus the smallest channel is -125, and 255 -
    // 200 = 55. The preview ends are the colour at both limits, so red starts at 200 - 125 = 75
    // and green ends at 125 + 55 = 180.
    QCOMPARE(form->MinChannel, 125);
    QCOMPARE(form->MaxChannel, 200);
    QCOMPARE(form->grBr->fromQColor(), rgb(75, 0, 0));
    QCOMPARE(form->grBr->toQColor(), rgb(255, 180, 180));
}

// Expected values start from 125 with a single step of 1 and a page step of 16, so a page gives
// 141.
void tst_TForm1::userMovesRunTheHandler_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    // clang-format off
    QTest::newRow("arrow key") << "right" << 126;
    QTest::newRow("page key") << "pageup" << 141;
    QTest::newRow("end key") << "end" << 255;
    // The click lands 2 pixels from the right end, while the handle stands near the middle. It
    // moves the handle by one page and does not make it jump to the pointer.
    QTest::newRow("click on the track") << "track" << 141;
    QTest::newRow("wheel-like action") << "action" << 124;
    // clang-format on
}

void tst_TForm1::userMovesRunTheHandler()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    QSlider *s = form->sbG;
    s->setFocus();
    QTRY_VERIFY(s->hasFocus());
    if (how == QLatin1String("right"))
        QTest::keyClick(s, Qt::Key_Right);
    else if (how == QLatin1String("pageup"))
        QTest::keyClick(s, Qt::Key_PageUp);
    else if (how == QLatin1String("end"))
        QTest::keyClick(s, Qt::Key_End);
    else if (how == QLatin1String("track"))
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 2, s->height() / 2));
    else
        s->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(s->value(), expected);
    QCOMPARE(form->edG->text(), QString::number(expected));
    // Characters 2 and 3 are the green pair; 126 gives 7e, which toUpper turns into 7E.
    QCOMPARE(form->edCode->text().mid(2, 2),
             QStringLiteral("%1").arg(expected, 2, 16, QLatin1Char('0')).toUpper());
    QCOMPARE(frameColor(*form), rgb(125, expected, 125));
    QCOMPARE(form->grR->fromQColor(), rgb(0, expected, 125));
    QCOMPARE(form->grG->fromQColor(), rgb(125, 0, 125)); // its own preview is unchanged
    // The largest channel sets the top of the range: for 126 it is 129, while for 124 the others
    // lead with 125 and it stays at 130.
    QCOMPARE(form->sbBr->maximum(), 255 - std::max(125, expected));
}

void tst_TForm1::repeatedNotificationGivesSameDisplay()
{
    drag(form->sbB, 30);
    const QString code = form->edCode->text();
    const int min = form->sbBr->minimum();
    // A second notification of the same position, as at the end of a drag.
    form->sbB->triggerAction(QAbstractSlider::SliderMove);
    form->sbBChange();
    QCOMPARE(form->edCode->text(), code);
    QCOMPARE(form->sbBr->minimum(), min);
    QCOMPARE(form->edB->text(), QStringLiteral("30"));
    QCOMPARE(frameColor(*form), rgb(125, 125, 30));
}

void tst_TForm1::brightnessMoves()
{
    drag(form->sbR, 200);
    QSlider *br = form->sbBr;

    br->setFocus();
    QTRY_VERIFY(br->hasFocus());
    // Shift -125 on the base 200,125,125 gives 75,0,0, and 75 is 4B.
    QTest::keyClick(br, Qt::Key_Home);
    QCOMPARE(br->value(), -125);
    compareTracks(75, 0, 0);
    QCOMPARE(form->edBr->text(), QStringLiteral("-125"));
    QCOMPARE(form->edR->text(), QStringLiteral("75"));
    QCOMPARE(form->edCode->text(), QStringLiteral("4B0000"));
    QCOMPARE(frameColor(*form), rgb(75, 0, 0));
    QCOMPARE(form->grR->fromQColor(), rgb(0, 0, 0));
    QCOMPARE(form->sbBrTag, -125);
    // The range and the base colour stay put during brightness moves.
    QCOMPARE(br->minimum(), -125);
    QCOMPARE(br->maximum(), 55);
    QCOMPARE(form->grBr->fromQColor(), rgb(75, 0, 0));

    // Going back to 0 must give the exact base. This works because the range stops the shift
    // before a channel would be cut off at 0 or 255, where its distance to the others would be
    // lost.
    drag(br, 0);
    compareTracks(200, 125, 125);
    QCOMPARE(form->edCode->text(), QStringLiteral("C87D7D"));

    QTest::keyClick(br, Qt::Key_End);
    QCOMPARE(br->value(), 55);
    compareTracks(255, 180, 180);
    QCOMPARE(form->edBr->text(), QStringLiteral("55"));
    QCOMPARE(form->grBr->toQColor(), rgb(255, 180, 180));

    QTest::keyClick(br, Qt::Key_Left);
    compareTracks(254, 179, 179);
    QCOMPARE(form->sbBrTag, 54);
}

void tst_TForm1::brightnessRange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // clang-format off
    QTest::newRow("green") << "00FF00" << 0 << 0;
    QTest::newRow("white") << "FFFFFF" << -255 << 0;
    QTest::newRow("black") << "000000" << 0 << 255;
    QTest::newRow("200,125,125") << "C87D7D" << -125 << 55;
    // clang-format on
}

void tst_TForm1::brightnessRange()
{
    QFETCH(QString, code);
    QFETCH(int, min);
    QFETCH(int, max);
    typeInto(form->edCode, code);
    QTest::keyClick(form->edCode, Qt::Key_Return);
    QCOMPARE(form->edCode->text(), code);
    QCOMPARE(form->sbBr->minimum(), min);
    QCOMPARE(form->sbBr->maximum(), max);
    QCOMPARE(form->sbBr->value(), 0);
    // Neither end of the range takes a channel out of 0..255.
    const Rgb base = tracks();
    form->sbBr->triggerAction(QAbstractSlider::SliderToMinimum);
    // At the lower limit the smallest channel has just reached 0, at the upper one the largest has
    // just reached 255. For 200,125,125 these colours are 75,0,0 and 255,180,180. Green has no
    // range and meets both conditions as it stands.
    QCOMPARE(std::min({form->sbR->value(), form->sbG->value(), form->sbB->value()}), 0);
    form->sbBr->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(std::max({form->sbR->value(), form->sbG->value(), form->sbB->value()}), 255);
    // A repeated notification at the top must not add the shift a second time; after returning to
    // 0 the base has to come out exactly.
    form->sbBr->triggerAction(QAbstractSlider::SliderMove);
    drag(form->sbBr, 0);
    compareTracks(base.r, base.g, base.b);
}

void tst_TForm1::indicatorSwitching()
{
    drag(form->sbR, 200);
    drag(form->sbBr, 55); // frame is 255, 180, 180 with the shift applied
    QCOMPARE(frameColor(*form), rgb(255, 180, 180));

    // Leaving the frame stores its colour with the shift in it, 255,180,180. Tracks, fields and
    // brightness range are then loaded from the background, and its white leaves room downwards
    // only: -255 to 0.
    form->SetCurBlock(2);
    QCOMPARE(form->CurBlock, 2);
    compareTracks(255, 255, 255);
    QCOMPARE(form->edCode->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(form->edR->text(), QStringLiteral("255"));
    QCOMPARE(form->sbBr->minimum(), -255);
    QCOMPARE(form->sbBr->maximum(), 0);
    QCOMPARE(form->sbBr->value(), 0);
    QCOMPARE(form->edBr->text(), QStringLiteral("0"));
    QCOMPARE(form->grR->fromQColor(), rgb(0, 255, 255));
    QCOMPARE(frameColor(*form), rgb(255, 180, 180));
    QCOMPARE(form->BlockR[1], 255);
    QCOMPARE(form->BlockG[1], 180);

    // Editing the background leaves the frame alone.
    drag(form->sbB, 0);
    QCOMPARE(backgroundColor(*form), rgb(255, 255, 0));
    QCOMPARE(frameColor(*form), rgb(255, 180, 180));

    form->SetCurBlock(1);
    compareTracks(255, 180, 180);
    // The stored 255,180,180 is the base now, so the range is -180 to 0 and no longer the -125 to
    // 55 of the colour before the shift.
    QCOMPARE(form->sbBr->minimum(), -180);
    QCOMPARE(form->sbBr->maximum(), 0);
    QCOMPARE(form->edCode->text(), QStringLiteral("FFB4B4"));
    QCOMPARE(backgroundColor(*form), rgb(255, 255, 0));

    form->SetCurBlock(3);
    compareTracks(0, 0, 0);
    drag(form->sbG, 128);
    QCOMPARE(textColor(*form), rgb(0, 128, 0));
    QCOMPARE(backgroundColor(*form), rgb(255, 255, 0));

    // Selecting the current indicator again only recentres the brightness.
    drag(form->sbBr, 20);
    // Shift 20 on 0,128,0. Selecting the indicator again makes 20,148,20 the base without changing
    // it, so the shift reads 0 and the top of the range becomes 255 - 148 = 107.
    compareTracks(20, 148, 20);
    form->SetCurBlock(3);
    compareTracks(20, 148, 20);
    QCOMPARE(form->sbBr->value(), 0);
    QCOMPARE(form->sbBr->maximum(), 255 - 148);
    QCOMPARE(textColor(*form), rgb(20, 148, 20));

    // Out-of-range indicator numbers are ignored.
    form->SetCurBlock(0);
    form->SetCurBlock(4);
    QCOMPARE(form->CurBlock, 3);
}

void tst_TForm1::indicatorByMouse()
{
    QWidget *inner = form->pnlColorInside;
    QWidget *ring = form->pnlColorOutside;
    // A point in the ring around the inner square. Without one the click would go to the middle of
    // the widget, which the inner square covers.
    const QPoint ringPoint(3, 3);

    QTest::mouseClick(inner, Qt::MiddleButton);
    QCOMPARE(form->CurBlock, 1);
    QTest::mouseClick(inner, Qt::LeftButton);
    QCOMPARE(form->CurBlock, 2);
    QTest::mouseClick(inner, Qt::RightButton);
    QCOMPARE(form->CurBlock, 3);
    QTest::mouseClick(ring, Qt::RightButton, {}, ringPoint);
    QCOMPARE(form->CurBlock, 3);
    QTest::mouseClick(ring, Qt::LeftButton, {}, ringPoint);
    QCOMPARE(form->CurBlock, 1);

    // A left click on the ring while the frame is current does nothing.
    drag(form->sbBr, 10);
    // A shift still at 10 shows that nothing ran, since selecting the indicator again would have
    // recentred it.
    QTest::mouseClick(ring, Qt::LeftButton, {}, ringPoint);
    QCOMPARE(form->sbBr->value(), 10);
    compareTracks(135, 135, 135);

    // Releasing the left button on the current inner square selects it again.
    QTest::mouseClick(inner, Qt::LeftButton);
    QCOMPARE(form->CurBlock, 2);
    drag(form->sbBr, -10);
    QTest::mouseClick(inner, Qt::LeftButton);
    QCOMPARE(form->sbBr->value(), 0);
    // 255 - 10 = 245 has become the background's base. The frame was stored as 125 + 10 = 135 when
    // the inner square was selected.
    compareTracks(245, 245, 245);
    QCOMPARE(form->BlockR[1], 135);
}

void tst_TForm1::indicatorKeys()
{
    // The keys work with the focus in a field too.
    form->edR->setFocus();
    QTRY_VERIFY(form->edR->hasFocus());
    // F5 selects the text, F6 the background and F7 the frame. The key is sent to the field, so
    // the window has to pick it up from there.
    QTest::keyClick(form->edR, Qt::Key_F5);
    QCOMPARE(form->CurBlock, 3);
    compareTracks(0, 0, 0);
    QTest::keyClick(form->edR, Qt::Key_F6);
    QCOMPARE(form->CurBlock, 2);
    compareTracks(255, 255, 255);

    drag(form->sbBr, -5);
    // F6 on the background already selected recentres the brightness, as a left click on the inner
    // square does: 255 - 5 = 250 becomes the base.
    QTest::keyClick(form->focusWidget(), Qt::Key_F6);
    QCOMPARE(form->sbBr->value(), 0);
    compareTracks(250, 250, 250);

    QTest::keyClick(form->focusWidget(), Qt::Key_F7);
    QCOMPARE(form->CurBlock, 1);
    compareTracks(125, 125, 125);
    drag(form->sbBr, 7);
    QTest::keyClick(form->focusWidget(), Qt::Key_F7);
    // F7 differs from F6: with the frame already selected it leaves the shift at 7, like a left
    // click on the ring.
    QCOMPARE(form->sbBr->value(), 7);
    compareTracks(132, 132, 132);

    QTest::keyClick(form->focusWidget(), Qt::Key_F6);
    QCOMPARE(backgroundColor(*form), rgb(250, 250, 250));
    QCOMPARE(frameColor(*form), rgb(132, 132, 132));
}

void tst_TForm1::codeShowsWhole_data()
{
    QTest::addColumn<bool>("dec");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("code");
    // Every digit is equally wide in the field's font; D is the widest letter.
    QTest::newRow("DEC") << true << 255 << "255,255,255";
    QTest::newRow("HEX digits") << false << 136 << "888888";
    QTest::newRow("HEX letters") << false << 221 << "DDDDDD";
}

void tst_TForm1::codeShowsWhole()
{
    QFETCH(bool, dec);
    QFETCH(int, value);
    QFETCH(QString, code);
    if (dec)
        QTest::mouseClick(form->lblType, Qt::LeftButton);
    for (QSlider *track : {form->sbR, form->sbG, form->sbB})
        drag(track, value);
    QCOMPARE(form->edCode->text(), code);
    // An empty string means the text fits; comparing with it, instead of testing isEmpty, prints
    // the reason on failure.
    QCOMPARE(clippedText(form->edCode), QString());
}

void tst_TForm1::trackBarKeys_data()
{
    QTest::addColumn<QString>("track");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step");
    // Right and Up raise a horizontal track bar, Left and Down lower it.
    for (const char *track : {"sbR", "sbG", "sbB"}) {
        QTest::addRow("%s Left", track) << track << int(Qt::Key_Left) << -1;
        QTest::addRow("%s Right", track) << track << int(Qt::Key_Right) << 1;
        QTest::addRow("%s Up", track) << track << int(Qt::Key_Up) << 1;
        QTest::addRow("%s Down", track) << track << int(Qt::Key_Down) << -1;
    }
}

void tst_TForm1::trackBarKeys()
{
    QFETCH(QString, track);
    QFETCH(int, key);
    QFETCH(int, step);
    auto *slider = form->findChild<QSlider *>(track);
    QVERIFY(slider);
    const int before = slider->value();
    slider->setFocus();
    QTRY_VERIFY(slider->hasFocus());
    QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(slider->value(), before + step);
}

void tst_TForm1::notationToggle()
{
    // Switching rewrites texts and length limits of the channel and code fields but moves no track
    // bar. Two hex digits hold a channel, eleven characters the longest decimal code. The
    // brightness field stays decimal.
    QTest::mouseClick(form->lblType, Qt::LeftButton);
    QVERIFY(!form->CodeIsHex);
    QCOMPARE(form->lblType->text(), QStringLiteral("DEC"));
    QCOMPARE(form->edR->text(), QStringLiteral("7D"));
    QCOMPARE(form->edB->text(), QStringLiteral("7D"));
    QCOMPARE(form->edCode->text(), QStringLiteral("125,125,125"));
    QCOMPARE(form->edR->maxLength(), 2);
    QCOMPARE(form->edCode->maxLength(), 11);
    QCOMPARE(form->edBr->text(), QStringLiteral("0"));
    QCOMPARE(form->sbBr->maximum(), 130);

    // Channel moves follow the notation; 10 shows a leading zero.
    drag(form->sbG, 10);
    // Channels are padded to two hex digits while the decimal code is not padded, so 10 appears as
    // 0A here and as 10 in the code.
    QCOMPARE(form->edG->text(), QStringLiteral("0A"));
    QCOMPARE(form->edCode->text(), QStringLiteral("125,10,125"));

    QTest::mouseClick(form->lblType, Qt::LeftButton);
    QVERIFY(form->CodeIsHex);
    QCOMPARE(form->lblType->text(), QStringLiteral("HEX"));
    QCOMPARE(form->edG->text(), QStringLiteral("10"));
    QCOMPARE(form->edCode->text(), QStringLiteral("7D0A7D"));
    QCOMPARE(form->edR->maxLength(), 3);
    QCOMPARE(form->edCode->maxLength(), 6);
    compareTracks(125, 10, 125);
}

void tst_TForm1::notationDoubleClick()
{
    // The second press arrives as a double click event. It has to count like a plain click, so
    // that two toggles lead back to HEX.
    doubleClick(form->lblType);
    QVERIFY(form->CodeIsHex);
    QCOMPARE(form->lblType->text(), QStringLiteral("HEX"));
    QCOMPARE(form->edCode->text(), QStringLiteral("7D7D7D"));

    // Three quick clicks: click, double click, click toggle three times.
    doubleClick(form->lblType);
    QTest::mouseClick(form->lblType, Qt::LeftButton);
    QVERIFY(!form->CodeIsHex);

    // Other buttons and a release away from the label do nothing.
    QTest::mouseClick(form->lblType, Qt::RightButton);
    QVERIFY(!form->CodeIsHex);
    // The toggle waits for a release over the label, so a press can be called off by moving the
    // pointer away.
    QTest::mousePress(form->lblType, Qt::LeftButton);
    QTest::mouseRelease(form->lblType, Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(!form->CodeIsHex);
}

void tst_TForm1::notationToggleDiscardsEdit()
{
    // The label takes no focus: the field is not left, so nothing is committed.
    typeInto(form->edR, QStringLiteral("9"));
    // Toggling rewrites the field from the colour, so the typed 9 is gone. The later loss of focus
    // commits 7D, which is 125 again.
    QTest::mouseClick(form->lblType, Qt::LeftButton);
    QVERIFY(form->edR->hasFocus());
    QCOMPARE(form->edR->text(), QStringLiteral("7D"));
    leave(form->edR);
    compareTracks(125, 125, 125);

    typeInto(form->edCode, QStringLiteral("0,0,0"));
    QTest::mouseClick(form->lblType, Qt::LeftButton);
    QCOMPARE(form->edCode->text(), QStringLiteral("7D7D7D"));
    leave(form->edCode);
    compareTracks(125, 125, 125);
}

// With hexCode true the channel field is decimal, with false it is hexadecimal. For unreadable
// entries red and shown hold the start value as a mark, which channelCommit replaces with the
// value the track bar has by then.
void tst_TForm1::channelCommit_data()
{
    QTest::addColumn<bool>("hexCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<int>("red");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << true << "200" << true << 200 << "200";
    // Too large a number is cut to 255, but a minus sign makes the entry unreadable, so -1 keeps
    // the old value instead of becoming 0.
    QTest::newRow("above range") << true << "300" << true << 255 << "255";
    QTest::newRow("trailing space") << true << "12 " << true << 12 << "12";
    QTest::newRow("leading zeros") << true << "007" << false << 7 << "7";
    QTest::newRow("emptied and left") << true << "" << false << 125 << "125";
    QTest::newRow("emptied, Enter") << true << "" << true << 125 << "125";
    QTest::newRow("letter in decimal") << true << "1A" << true << 125 << "125";
    QTest::newRow("minus") << true << "-1" << false << 125 << "125";
    // A lone hex digit is the high one: A gives A0 = 160, not 10. A trailing space after it
    // changes nothing.
    QTest::newRow("hex one digit") << false << "A" << true << 160 << "A0";
    QTest::newRow("hex two digits") << false << "0A" << true << 10 << "0A";
    QTest::newRow("hex lower case") << false << "ff" << false << 255 << "FF";
    QTest::newRow("hex bad digit") << false << "AG" << true << 125 << "7D";
    QTest::newRow("hex space inside") << false << "A " << true << 160 << "A0";
}

void tst_TForm1::channelCommit()
{
    QFETCH(bool, hexCode);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(int, red);
    QFETCH(QString, shown);
    if (!hexCode)
        QTest::mouseClick(form->lblType, Qt::LeftButton);
    // The shift separates the value on the track bar, 122, from the base, 125. An unreadable entry
    // must fall back to the first; without a shift both would be equal.
    drag(form->sbBr, -3);
    compareTracks(122, 122, 122);

    typeInto(form->edR, typed);
    compareTracks(122, 122, 122); // nothing applies before the commit
    if (byEnter)
        QTest::keyClick(form->edR, Qt::Key_Return);
    else
        leave(form->edR);

    // An unreadable entry keeps the channel as the track bar holds it.
    const int expectedRed
            = shown == (hexCode ? QStringLiteral("125") : QStringLiteral("7D")) ? 122 : red;
    QCOMPARE(form->sbR->value(), expectedRed);
    QCOMPARE(form->sbG->value(), 122);
    QCOMPARE(form->edR->text(),
             expectedRed == 122 ? (hexCode ? QStringLiteral("122") : QStringLiteral("7A")) : shown);
    QCOMPARE(frameColor(*form), rgb(expectedRed, 122, 122));
    // The commit takes the shift into the base colour and measures the range from there. Red 12
    // gives a minimum of -12, while red 200 leaves 122 as the smallest channel and gives -122.
    QCOMPARE(form->sbBr->value(), 0);
    QCOMPARE(form->sbBrTag, 0);
    QCOMPARE(form->sbBr->minimum(), -std::min(expectedRed, 122));
}

void tst_TForm1::channelFocusLossUnedited()
{
    drag(form->sbBr, 30);
    form->edB->setFocus();
    QTRY_VERIFY(form->edB->hasFocus());
    QCOMPARE(form->sbBr->value(), 30);
    leave(form->edB);
    // Leaving an unedited field still recentres the brightness.
    QCOMPARE(form->sbBr->value(), 0);
    QCOMPARE(form->sbBr->maximum(), 100);
    QCOMPARE(form->edBr->text(), QStringLiteral("0"));
    compareTracks(155, 155, 155);

    // Enter, then leaving: the second commit changes nothing.
    typeInto(form->edG, QStringLiteral("40"));
    QTest::keyClick(form->edG, Qt::Key_Enter);
    QVERIFY(form->edG->hasFocus());
    compareTracks(155, 40, 155);
    leave(form->edG);
    compareTracks(155, 40, 155);
    QCOMPARE(form->edCode->text(), QStringLiteral("9B289B"));
}

void tst_TForm1::fieldsUpperCaseAndLength()
{
    // Leaving a field commits it, so the colour changes along the way: 123 in edR becomes the red
    // value once edCode takes the focus. The checks here look at texts and cursor alone.
    typeInto(form->edR, QStringLiteral("1234"));
    QCOMPARE(form->edR->text(), QStringLiteral("123"));
    typeInto(form->edCode, QStringLiteral("abcdef12"));
    QCOMPARE(form->edCode->text(), QStringLiteral("ABCDEF"));
    typeInto(form->edBr, QString(40, QLatin1Char('1')));
    QCOMPARE(form->edBr->text().size(), 40);
    typeInto(form->edBr, QStringLiteral("x"));
    QCOMPARE(form->edBr->text(), QStringLiteral("X"));

    // A paste keeps what comes before the first line break, also in the middle of a text.
    QGuiApplication::clipboard()->setText(QStringLiteral("9\r\n8"));
    typeInto(form->edBr, QStringLiteral("12"));
    // With the cursor between 1 and 2, the pasted 9 gives 192 and the cursor ends up behind it at
    // 2.
    form->edBr->setCursorPosition(1);
    QTest::keyClick(form->edBr, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(form->edBr->text(), QStringLiteral("192"));
    QCOMPARE(form->edBr->cursorPosition(), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("\n77"));
    QTest::keyClick(form->edBr, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->edBr->text(), QStringLiteral("192"));
    QGuiApplication::clipboard()->setText(QStringLiteral("fa\tb"));
    // Emptied first to make room for three characters. The tab is kept and counts as one, and the
    // b is cut off.
    typeInto(form->edR, QString());
    QTest::keyClick(form->edR, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(form->edR->text(), QStringLiteral("FA\t"));

    QTest::mouseClick(form->lblType, Qt::LeftButton);
    typeInto(form->edG, QStringLiteral("abc"));
    QCOMPARE(form->edG->text(), QStringLiteral("AB"));
    typeInto(form->edCode, QStringLiteral("255,255,255,9"));
    QCOMPARE(form->edCode->text(), QStringLiteral("255,255,255"));
}

// Positions are for the base 200,125,125 with its range of -125 to 55. A number that fits in 32
// bits is cut to the range; a larger one counts as unreadable. Unreadable entries end at 0, which
// is also the position before the entry.
void tst_TForm1::brightnessCommit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    // clang-format off
    QTest::newRow("within range") << "20" << 20;
    QTest::newRow("negative") << "-100" << -100;
    QTest::newRow("beyond the top") << "200" << 55;
    QTest::newRow("beyond the bottom") << "-999" << -125;
    QTest::newRow("beyond 32 bits") << "99999999999" << 0;
    QTest::newRow("int max") << "2147483647" << 55;
    QTest::newRow("int min") << "-2147483648" << -125;
    QTest::newRow("lone minus") << "-" << 0;
    QTest::newRow("minus inside") << "1-2" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("spaces around") << " 5 " << 5;
    QTest::newRow("letters") << "abc" << 0;
    // clang-format on
}

void tst_TForm1::brightnessCommit()
{
    QFETCH(QString, typed);
    QFETCH(int, position);
    drag(form->sbR, 200);
    typeInto(form->edBr, typed);
    QTest::keyClick(form->edBr, Qt::Key_Return);
    QCOMPARE(form->sbBr->value(), position);
    // The field shows the position reached, not the text typed: 200 turns into 55.
    QCOMPARE(form->edBr->text(), QString::number(position));
    compareTracks(200 + position, 125 + position, 125 + position);
    QCOMPARE(form->sbBrTag, position);
    // The base colour is kept: the range does not move.
    QCOMPARE(form->sbBr->minimum(), -125);
    QCOMPARE(form->sbBr->maximum(), 55);

    // A second entry is measured from the same base, also when committed by leaving.
    typeInto(form->edBr, QStringLiteral("0"));
    leave(form->edBr);
    // If the first entry had become the base, 0 would leave its colour standing, for example
    // 255,180,180 after 200.
    compareTracks(200, 125, 125);
    QCOMPARE(form->edCode->text(), QStringLiteral("C87D7D"));
}

// The column shown is the code after the commit, and channelShown is the red field, which uses the
// other notation. Where 125,125,125 is expected, the entry is refused as a whole and the old code
// comes back.
void tst_TForm1::codeCommit_data()
{
    QTest::addColumn<bool>("hexCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("channelShown");
    // clang-format off
    QTest::newRow("hex") << true << "C87D7D" << 200 << 125 << 125 << "C87D7D" << "200";
    QTest::newRow("hex lower case") << true << "0a141e" << 10 << 20 << 30 << "0A141E" << "10";
    QTest::newRow("hex five chars") << true << "C87D7" << 125 << 125 << 125 << "7D7D7D" << "125";
    QTest::newRow("hex bad char") << true << "C8ZD7D" << 125 << 125 << 125 << "7D7D7D" << "125";
    // Six characters, but the space is not a digit and is not skipped here, unlike the outer
    // spaces of a brightness entry.
    QTest::newRow("hex leading space") << true << " C87D7" << 125 << 125 << 125 << "7D7D7D" << "125";
    QTest::newRow("hex empty") << true << "" << 125 << 125 << 125 << "7D7D7D" << "125";
    QTest::newRow("dec") << false << "10,20,30" << 10 << 20 << 30 << "10,20,30" << "0A";
    // A number above 255 is cut to 255 and does not make the code unreadable.
    QTest::newRow("dec above range") << false << "300,0,0" << 255 << 0 << 0 << "255,0,0" << "FF";
    QTest::newRow("dec leading zeros") << false << "007,000,255" << 7 << 0 << 255 << "7,0,255" << "07";
    QTest::newRow("dec one comma") << false << "10,20" << 125 << 125 << 125 << "125,125,125" << "7D";
    QTest::newRow("dec three commas") << false << "1,2,3,4" << 125 << 125 << 125 << "125,125,125" << "7D";
    // Two commas are not enough: the number between them must be there too.
    QTest::newRow("dec adjacent commas") << false << "1,,3" << 125 << 125 << 125 << "125,125,125" << "7D";
    QTest::newRow("dec leading comma") << false << ",1,3" << 125 << 125 << 125 << "125,125,125" << "7D";
    QTest::newRow("dec trailing comma") << false << "1,3," << 125 << 125 << 125 << "125,125,125" << "7D";
    QTest::newRow("dec space") << false << "1, 2,3" << 125 << 125 << 125 << "125,125,125" << "7D";
    QTest::newRow("dec hex code") << false << "7D7D7D" << 125 << 125 << 125 << "125,125,125" << "7D";
    // clang-format on
}

void tst_TForm1::codeCommit()
{
    QFETCH(bool, hexCode);
    QFETCH(QString, typed);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, shown);
    QFETCH(QString, channelShown);
    if (!hexCode)
        QTest::mouseClick(form->lblType, Qt::LeftButton);

    for (bool byEnter : {true, false}) {
        drag(form->sbBr, 0); // no shift: the previous code is the base colour
        typeInto(form->edCode, typed);
        if (byEnter)
            QTest::keyClick(form->edCode, Qt::Key_Return);
        else
            leave(form->edCode);
        compareTracks(r, g, b);
        QCOMPARE(form->edCode->text(), shown);
        QCOMPARE(form->edR->text(), channelShown);
        QCOMPARE(frameColor(*form), rgb(r, g, b));
        QCOMPARE(form->grR->fromQColor(), rgb(0, g, b));
        QCOMPARE(form->sbBr->value(), 0);
        QCOMPARE(form->sbBr->maximum(), 255 - std::max({r, g, b}));
        // Back to the start colour for the second way of committing.
        form->SetPosition(125, 125, 125);
        form->SetColor();
        form->SetBr();
    }
}

void tst_TForm1::copyUncommittedCode()
{
    // Four digits are no complete code. The copy takes the text as it stands in the field,
    // upper-cased on typing, and neither checks nor commits it.
    typeInto(form->edCode, QStringLiteral("12ab"));
    QTest::mouseClick(form->btnCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12AB"));
    QCOMPARE(form->edCode->selectedText(), QStringLiteral("12AB"));
    QVERIFY(form->edCode->hasFocus()); // the button takes no focus
    compareTracks(125, 125, 125);
}

void tst_TForm1::copyByKey()
{
    QTest::keyClick(form->focusWidget(), Qt::Key_F9);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7D7D7D"));
    QTest::mouseClick(form->lblType, Qt::LeftButton);
    QTest::keyClick(form->focusWidget(), Qt::Key_F9);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("125,125,125"));
}

void tst_TForm1::paste_data()
{
    // An empty "shown" means the code shown before the paste comes back.
    QTest::addColumn<bool>("hexCode");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hex") << true << "C87D7D" << false << "C87D7D";
    QTest::newRow("hex by F10") << true << "C87D7D" << true << "C87D7D";
    QTest::newRow("hex lower case") << true << "c87d7d" << false << "C87D7D";
    // The field's limit of six characters cuts the text, and the first six digits make a readable
    // code.
    QTest::newRow("hex too long is cut") << true << "0A141E99" << false << "0A141E";
    QTest::newRow("unreadable") << true << "hello" << false << "";
    QTest::newRow("empty clipboard") << true << "" << true << "";
    QTest::newRow("first line only") << true << "0A141E\r\nFFFFFF" << false << "0A141E";
    QTest::newRow("leading line break") << true << "\nFFFFFF" << false << "";
    // The literal is in two pieces because a hex escape takes in all the hex digits after it, so
    // the letters F would become part of \x1b. The control characters are not dropped from the
    // text: without them FFFFFF would be a readable code.
    QTest::newRow("control characters") << true
                                        << QString("\x01\x02\x1b"
                                                   "FFFFFF")
                                        << false << "";
    QTest::newRow("huge") << true << QString(1 << 20, QLatin1Char('F')) << true << "FFFFFF";
    QTest::newRow("dec") << false << "10,20,30\n" << false << "10,20,30";
    QTest::newRow("dec over length") << false << "100,200,255,9" << false << "100,200,255";
    QTest::newRow("dec unreadable") << false << "1;2;3" << true << "";
    // Cut to eleven nines without a comma, which is no decimal code.
    QTest::newRow("dec huge") << false << QString(1 << 20, QLatin1Char('9')) << false << "";
}

void tst_TForm1::paste()
{
    QFETCH(bool, hexCode);
    QFETCH(QString, clip);
    QFETCH(bool, byKey);
    QFETCH(QString, shown);
    if (!hexCode)
        QTest::mouseClick(form->lblType, Qt::LeftButton);
    // The shift serves as the signal below: pasting commits the code, and that sets the shift to
    // 0. Starting from 0, the wait would end before the text had arrived.
    drag(form->sbBr, 4);
    const QString before = form->edCode->text();
    QGuiApplication::clipboard()->setText(clip);
    if (byKey)
        QTest::keyClick(form->focusWidget(), Qt::Key_F10);
    else
        QTest::mouseClick(form->btnPaste, Qt::LeftButton);
    // The code is applied once the text comes (on Windows from a worker thread).
    QTRY_COMPARE(form->sbBr->value(), 0);

    if (shown.isEmpty()) {
        // The old code stands for 125 + 4 = 129, or 81 in hexadecimal.
        QCOMPARE(form->edCode->text(), before);
        compareTracks(129, 129, 129); // the colour shown before, shift included
    } else {
        QCOMPARE(form->edCode->text(), shown);
    }
    // The state agrees with what is shown.
    const Rgb t = tracks();
    const QString code = form->edCode->text();
    // Writes the fields anew from the state. If the code changed by it, the field had shown
    // something other than the colour held.
    form->SetAllText();
    QCOMPARE(form->edCode->text(), code);
    QCOMPARE(frameColor(*form), rgb(t.r, t.g, t.b));
}

void tst_TForm1::pasteWithNoTextCommitsTheField_data()
{
    // A pending edit of the code field, or none ("").
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKey");
    // clang-format off
    QTest::newRow("no edit, F10") << "" << true;
    QTest::newRow("no edit, the button") << "" << false;
    QTest::newRow("pending edit, F10") << "0A141E" << true;
    QTest::newRow("pending edit, the button") << "0A141E" << false;
    // clang-format on
}

void tst_TForm1::pasteWithNoTextCommitsTheField()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKey);
    drag(form->sbBr, 4);
    const QString before = form->edCode->text();
    if (!typed.isEmpty()) {
        // Typed without Enter and without leaving the field, so the edit is still pending when the
        // paste comes.
        form->edCode->setFocus();
        form->edCode->selectAll();
        QTest::keyClicks(form->edCode, typed);
    }
    // Only a picture on the clipboard: nothing to paste.
    auto *picture = new QMimeData;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(picture);

    if (byKey)
        QTest::keyClick(form->focusWidget(), Qt::Key_F10);
    else
        QTest::mouseClick(form->btnPaste, Qt::LeftButton);
    // Committed as the button always commits: the brightness shift is taken in.
    QTRY_COMPARE(form->sbBr->value(), 0);
    if (typed.isEmpty()) {
        QCOMPARE(form->edCode->text(), before);
        compareTracks(129, 129, 129);
    } else {
        // The pending code is committed as if Enter had been pressed: 0A, 14 and 1E are 10, 20 and
        // 30.
        QCOMPARE(form->edCode->text(), typed);
        compareTracks(10, 20, 30);
    }
}

// The moc include that follows is needed because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_MAIN(tst_TForm1)
#include "tst_TForm1.moc"
