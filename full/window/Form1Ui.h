#pragma once

// The controls of krapik-pro's main window under the names of its layout, and
// the one function that builds them. The window inherits this, as Qt
// Designer's forms are inherited, so that each control is reached by its
// name; each group builds its own children and knows nothing of the window.

#include "window/AboutControls.h"
#include "window/AdjustmentControls.h"
#include "window/CodeRowControls.h"
#include "controls/CommitLineEdit.h"
#include "window/HelpControls.h"
#include "window/IndicatorControls.h"
#include "window/LoupeControls.h"
#include "window/PaletteControls.h"
#include "controls/TEsGradient.h"
#include "window/ToolBarControls.h"
#include "window/ZoomRowControls.h"

class AboutGroup;
class AdjustmentGroup;
class CodeRow;
class FieldRow;
class HelpGroup;
class IndicatorBlock;
class LoupeGroup;
class PaletteGroup;
class QAction;
class QFrame;
class QWidget;
class ScreenReader;
class ToolBar;
class ZoomRow;

// The panels and labels keep the kinds the layout gives them (QWidget,
// QFrame, QLabel); the track bars and the fields are our own kinds.
struct Form1Ui : AdjustmentControls,
                 IndicatorControls,
                 CodeRowControls,
                 ToolBarControls,
                 PaletteControls,
                 ZoomRowControls,
                 AboutControls,
                 LoupeControls,
                 HelpControls {
    // The groups.
    QWidget *pnlControl = nullptr;     // adjustment
    QFrame *pnlBorderColor = nullptr;  // indicators
    QFrame *pnlCode = nullptr;         // code row
    QWidget *tbMain = nullptr;         // tool bar
    QWidget *pnlSelect = nullptr;      // palette
    QFrame *pnlZoom = nullptr;         // zoom row of the loupe mode
    QFrame *pnlBorderInfo = nullptr;   // about
    QWidget *pnlLoupe = nullptr;       // loupe
    QFrame *pnlHelp = nullptr;         // help

    // Field rows.
    QFrame *pnlR = nullptr;
    QFrame *pnlG = nullptr;
    QFrame *pnlB = nullptr;
    QFrame *pnlBr = nullptr;
    QFrame *Shape6 = nullptr;
    QFrame *Shape7 = nullptr;
    QFrame *Shape8 = nullptr;
    QFrame *Shape9 = nullptr;
    TEsGradient *EsGradient1 = nullptr;
    CommitLineEdit *edR = nullptr;
    CommitLineEdit *edG = nullptr;
    CommitLineEdit *edB = nullptr;
    CommitLineEdit *edBr = nullptr;

    // Keyboard commands; the actions are children of ActionList1 and work
    // wherever the focus is in the window.
    QObject *ActionList1 = nullptr;
    QAction *helpcmd = nullptr;      // F1
    QAction *controlcmd = nullptr;   // F2
    QAction *selectioncmd = nullptr; // F3
    QAction *loupecmd = nullptr;     // F4
    QAction *Action4 = nullptr;      // F5: text
    QAction *Action3 = nullptr;      // F6: background
    QAction *Action2 = nullptr;      // F7: frame
    QAction *Action1 = nullptr;      // F8: surround
    QAction *Action5 = nullptr;      // F9: copy
    QAction *Action6 = nullptr;      // F10: paste
    QAction *Action7 = nullptr;      // F11: HEX/DEC
    QAction *AboutCmd = nullptr;     // F12

    // Builds every control on the window. screen: what the loupe reads.
    void setupUi(QWidget *window, ScreenReader *screen);

protected:
    // The same groups by their own kinds, for the window's wiring.
    AdjustmentGroup *adjustmentGroup = nullptr;
    IndicatorBlock *indicatorBlock = nullptr;
    FieldRow *redRow = nullptr;
    FieldRow *greenRow = nullptr;
    FieldRow *blueRow = nullptr;
    FieldRow *brightnessRow = nullptr;
    CodeRow *codeRow = nullptr;
    ToolBar *toolBar = nullptr;
    PaletteGroup *paletteGroup = nullptr;
    ZoomRow *zoomRow = nullptr;
    AboutGroup *aboutGroup = nullptr;
    LoupeGroup *loupeGroup = nullptr;
    HelpGroup *helpGroup = nullptr;

private:
    void setupActions(QWidget *window);
    void setupFocusOrder();
};
