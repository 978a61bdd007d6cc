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

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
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
    sbR->setFocus();
}

void Form1Ui::setupActions(QWidget *window)
{
    ActionList1 = new QObject(window);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    const auto action = [&](const char *name, Qt::Key key) {
        auto *action = new QAction(ActionList1);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(key));
        // The keys work wherever the focus is in the window, in every mode.
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        return action;
    };
    helpcmd = action("helpcmd", Qt::Key_F1);
    controlcmd = action("controlcmd", Qt::Key_F2);
    selectioncmd = action("selectioncmd", Qt::Key_F3);
    loupecmd = action("loupecmd", Qt::Key_F4);
    Action4 = action("Action4", Qt::Key_F5);
    Action3 = action("Action3", Qt::Key_F6);
    Action2 = action("Action2", Qt::Key_F7);
    Action1 = action("Action1", Qt::Key_F8);
    Action5 = action("Action5", Qt::Key_F9);
    Action6 = action("Action6", Qt::Key_F10);
    Action7 = action("Action7", Qt::Key_F11);
    AboutCmd = action("AboutCmd", Qt::Key_F12);
}

void Form1Ui::setupFocusOrder()
{
    // The tool buttons take no focus; hidden controls are skipped by Qt.
    const QList<QWidget *> chain{sbR, sbG, sbB,  sbBr,   sbBl,   sbZoom, edR,
                                 edG, edB, edBr, edZoom, edCode, Memo1};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
