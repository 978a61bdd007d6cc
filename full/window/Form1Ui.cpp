#include "Form1Ui.h"

#include "GroupLook.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QWidget>

void Form1Ui::setupUi(QWidget *window, ScreenReader *screen)
{
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(QCoreApplication::translate("TForm1", "Крапик"));
    window->setWindowIcon(krapik::look::icon(QStringLiteral("krapik-pro.svg")));
    window->setFont(krapik::look::windowFont());
    window->setFixedSize(369, 166);
    window->move(237, 203);

    cp = new TabfColorPicker(screen, window);
    cp->setObjectName(QStringLiteral("cp"));
    cp->setEnabled(false);

    // Stacking follows creation: later groups lie above earlier ones. The
    // mode panels start outside the client area; activation and their
    // buttons move them into place.
    pnlControl = adjustmentGroup = new AdjustmentGroup(window);
    sbR = adjustmentGroup->sbR;
    sbG = adjustmentGroup->sbG;
    sbB = adjustmentGroup->sbB;
    sbBr = adjustmentGroup->sbBr;
    pnlBorderR = adjustmentGroup->pnlBorderR;
    pnlBorderG = adjustmentGroup->pnlBorderG;
    pnlBorderB = adjustmentGroup->pnlBorderB;
    pnlBorderBr = adjustmentGroup->pnlBorderBr;
    grR = adjustmentGroup->grR;
    grG = adjustmentGroup->grG;
    grB = adjustmentGroup->grB;
    grBr = adjustmentGroup->grBr;

    pnlBorderColor = indicatorBlock = new IndicatorBlock(window);
    pnlBW = indicatorBlock->pnlBW;
    pnlColorOutside = indicatorBlock->pnlColorOutside;
    pnlColorInside = indicatorBlock->pnlColorInside;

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
    Panel1 = toolBar->Panel1;
    Panel2 = toolBar->Panel2;
    Panel3 = toolBar->Panel3;
    btnCopy = toolBar->btnCopy;
    btnPaste = toolBar->btnPaste;
    btnControl = toolBar->btnControl;
    btnSelect = toolBar->btnSelect;
    btnLoupe = toolBar->btnLoupe;
    btnHelp = toolBar->btnHelp;
    btnAbout = toolBar->btnAbout;
    ilToolBar = toolBar->ilToolBar;

    pnlCode = codeRow = new CodeRow(window);
    lblType = codeRow->lblType;
    edCode = codeRow->edCode;

    pnlSelect = paletteGroup = new PaletteGroup(window);
    pnlBorderSelect = paletteGroup->pnlBorderSelect;
    csMain = paletteGroup->csMain;
    pnlBorderBl = paletteGroup->pnlBorderBl;
    grBl = paletteGroup->grBl;
    sbBl = paletteGroup->sbBl;

    pnlZoom = zoomRow = new ZoomRow(window);
    Image1 = zoomRow->Image1;
    edZoom = zoomRow->edZoom;

    pnlBorderInfo = aboutGroup = new AboutGroup(window);
    pnlInfo = aboutGroup->pnlInfo;
    Label6 = aboutGroup->Label6;
    Label2 = aboutGroup->Label2;
    Bevel2 = aboutGroup->Bevel2;
    Image2 = aboutGroup->Image2;
    Label7 = aboutGroup->Label7;
    Label3 = aboutGroup->Label3;
    ConnectLabel2 = aboutGroup->ConnectLabel2;
    Label8 = aboutGroup->Label8;
    Label5 = aboutGroup->Label5;
    ConnectLabel1 = aboutGroup->ConnectLabel1;
    Bevel1 = aboutGroup->Bevel1;
    Label4 = aboutGroup->Label4;
    Label9 = aboutGroup->Label9;

    pnlLoupe = loupeGroup = new LoupeGroup(screen, window);
    Shape3 = loupeGroup->Shape3;
    Shape4 = loupeGroup->Shape4;
    Shape5 = loupeGroup->Shape5;
    pnlBorderLoupe = loupeGroup->pnlBorderLoupe;
    Loupe = loupeGroup->Loupe;
    Shape1 = loupeGroup->Shape1;
    Shape2 = loupeGroup->Shape2;
    sbZoom = loupeGroup->sbZoom;

    pnlHelp = helpGroup = new HelpGroup(window);
    Memo1 = helpGroup->Memo1;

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
    const QList<QWidget *> chain{sbR, sbG, sbB, sbBr, sbBl, sbZoom, edR, edG, edB, edBr, edZoom, edCode, Memo1};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
