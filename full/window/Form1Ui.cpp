#include "window/Form1Ui.h"

#include "window/AboutGroup.h"
#include "window/AdjustmentGroup.h"
#include "window/CodeRow.h"
#include "window/FieldRow.h"
#include "window/GroupLook.h"
#include "window/HelpGroup.h"
#include "window/IndicatorBlock.h"
#include "window/LoupeGroup.h"
#include "window/PaletteGroup.h"
#include "window/ToolBar.h"
#include "window/ZoomRow.h"
#include "texts/HelpText.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

void Form1Ui::setupUi(QWidget *window, ScreenReader *screen)
{
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(QCoreApplication::translate("TForm1", "Крапик"));
    window->setFont(krapik::look::windowFont());
    window->setFixedSize(369, 166);
    window->move(237, 203);

    // Stacking follows creation: later groups lie above earlier ones. The
    // mode panels start outside the client area; activation and their
    // buttons move them into place.
    pnlControl = adjustmentGroup = new AdjustmentGroup(window);
    static_cast<AdjustmentControls &>(*this) = *adjustmentGroup;

    pnlBorderColor = indicatorBlock = new IndicatorBlock(window);
    static_cast<IndicatorControls &>(*this) = *indicatorBlock;

    // Same stacking as the classic layout: red, blue, brightness, green.
    pnlR = redRow = new FieldRow(FieldRow::Red, window);
    pnlB = blueRow = new FieldRow(FieldRow::Blue, window);
    pnlBr = brightnessRow = new FieldRow(FieldRow::Brightness, window);
    pnlG = greenRow = new FieldRow(FieldRow::Green, window);
    Shape6 = redRow->shape;
    Shape7 = greenRow->shape;
    Shape8 = blueRow->shape;
    Shape9 = brightnessRow->shape;
    EsGradient1 = brightnessRow->mark;
    edR = redRow->field;
    edG = greenRow->field;
    edB = blueRow->field;
    edBr = brightnessRow->field;

    tbMain = toolBar = new ToolBar(window);
    static_cast<ToolBarControls &>(*this) = *toolBar;

    pnlCode = codeRow = new CodeRow(window);
    static_cast<CodeRowControls &>(*this) = *codeRow;

    pnlSelect = paletteGroup = new PaletteGroup(window);
    static_cast<PaletteControls &>(*this) = *paletteGroup;

    pnlZoom = zoomRow = new ZoomRow(window);
    static_cast<ZoomRowControls &>(*this) = *zoomRow;

    pnlBorderInfo = aboutGroup = new AboutGroup(window);
    static_cast<AboutControls &>(*this) = *aboutGroup;

    pnlLoupe = loupeGroup = new LoupeGroup(screen, window);
    static_cast<LoupeControls &>(*this) = *loupeGroup;

    pnlHelp = helpGroup = new HelpGroup(window);
    static_cast<HelpControls &>(*this) = *helpGroup;

    setupActions(window);
    setupFocusOrder();
    nameControls();
    sbR->setFocus();
}

void Form1Ui::setupActions(QWidget *window)
{
    ActionList1 = new QObject(window);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    // F<number>, named by what the help text says it does.
    const auto action = [&](const char *name, int number) {
        auto *action = new QAction(ActionList1);
        action->setObjectName(QLatin1String(name));
        action->setText(keyCommandText(number));
        action->setShortcut(QKeySequence(int(Qt::Key_F1) + number - 1));
        // The keys work wherever the focus is in the window, in every mode.
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        return action;
    };
    helpcmd = action("helpcmd", 1);
    controlcmd = action("controlcmd", 2);
    selectioncmd = action("selectioncmd", 3);
    loupecmd = action("loupecmd", 4);
    Action4 = action("Action4", 5);
    Action3 = action("Action3", 6);
    Action2 = action("Action2", 7);
    Action1 = action("Action1", 8);
    Action5 = action("Action5", 9);
    Action6 = action("Action6", 10);
    Action7 = action("Action7", 11);
    AboutCmd = action("AboutCmd", 12);
}

void Form1Ui::setupFocusOrder()
{
    // The tool buttons take no focus; hidden controls are skipped by Qt.
    const QList<QWidget *> chain{sbR, sbG, sbB,  sbBr,   sbBl,   sbZoom, edR,
                                 edG, edB, edBr, edZoom, edCode, Memo1};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

// The names screen readers read, taken from what the window shows or says
// where it does: the tool buttons' hints, the commands of the keys that click
// the indicators. Only the track bars and the code field, which the window
// shows with no word beside them, get names of their own.
void Form1Ui::nameControls()
{
    sbR->setAccessibleName(QCoreApplication::translate("TForm1", "Красный"));
    sbG->setAccessibleName(QCoreApplication::translate("TForm1", "Зелёный"));
    sbB->setAccessibleName(QCoreApplication::translate("TForm1", "Синий"));
    sbBr->setAccessibleName(QCoreApplication::translate("TForm1", "Яркость"));
    sbBl->setAccessibleName(QCoreApplication::translate("TForm1", "Насыщенность"));
    sbZoom->setAccessibleName(QCoreApplication::translate("TForm1", "Увеличение"));
    edBr->setAccessibleName(sbBr->accessibleName());
    edZoom->setAccessibleName(sbZoom->accessibleName());

    pnlBW->setAccessibleName(Action1->text());
    pnlColorOutside->setAccessibleName(Action2->text());
    // A left click on the square: the background (the text is a right click, or F5).
    pnlColorInside->setAccessibleName(Action3->text());

    csMain->setAccessibleName(btnSelect->toolTip());
    Loupe->setAccessibleName(btnLoupe->toolTip());
    Memo1->setAccessibleName(btnHelp->toolTip());
    Memo1->verticalScrollBar()->setAccessibleName(Memo1->accessibleName());
}

void Form1Ui::nameFields(krapik::Notation code)
{
    // The channel fields show the other notation (the notations are crosswise).
    const QString channels = CodeRow::notationText(
            code == krapik::Notation::Hex ? krapik::Notation::Dec : krapik::Notation::Hex);
    const auto name = [](QWidget *field, const QString &what, const QString &notation) {
        field->setAccessibleName(
                QCoreApplication::translate("TForm1", "%1, %2").arg(what, notation));
    };
    name(edR, sbR->accessibleName(), channels);
    name(edG, sbG->accessibleName(), channels);
    name(edB, sbB->accessibleName(), channels);
    name(edCode, QCoreApplication::translate("TForm1", "Код цвета"), CodeRow::notationText(code));
}
