#pragma once

// The controls of krapik-pro's main window under the names of its layout, and
// the one function that builds them. The window inherits this, as Qt Designer's
// forms do, so that each control is reached by its name; the groups build
// their own children and know nothing of the window.

#include "AboutGroup.h"
#include "AdjustmentGroup.h"
#include "ClickableLabel.h"
#include "CodeRow.h"
#include "CommitLineEdit.h"
#include "FieldRow.h"
#include "HelpGroup.h"
#include "IndicatorBlock.h"
#include "LoupeGroup.h"
#include "PaletteGroup.h"
#include "TColorSpectra.h"
#include "TEsGradient.h"
#include "TMagnifier.h"
#include "TabfColorPicker.h"
#include "ToolBar.h"
#include "TrackBar.h"
#include "ZoomRow.h"

#include <QIcon>
#include <QList>

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class ScreenReader;

// The controls keep the kinds the layout gives them (panels as QWidget or
// QFrame, labels as QLabel); the track bars and the fields are our own kinds.
struct Form1Ui {
    // Adjustment group.
    QWidget *pnlControl = nullptr;
    TrackBar *sbR = nullptr;
    TrackBar *sbG = nullptr;
    TrackBar *sbB = nullptr;
    TrackBar *sbBr = nullptr;
    QFrame *pnlBorderR = nullptr;
    QFrame *pnlBorderG = nullptr;
    QFrame *pnlBorderB = nullptr;
    QFrame *pnlBorderBr = nullptr;
    TEsGradient *grR = nullptr;
    TEsGradient *grG = nullptr;
    TEsGradient *grB = nullptr;
    TEsGradient *grBr = nullptr;

    // Indicator block.
    QFrame *pnlBorderColor = nullptr;
    QWidget *pnlBW = nullptr;
    QWidget *pnlColorOutside = nullptr;
    QLabel *pnlColorInside = nullptr;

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

    // Code row.
    QFrame *pnlCode = nullptr;
    QLabel *lblType = nullptr;
    CommitLineEdit *edCode = nullptr;

    // Tool bar.
    QWidget *tbMain = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnPaste = nullptr;
    QToolButton *btnControl = nullptr;
    QToolButton *btnSelect = nullptr;
    QToolButton *btnLoupe = nullptr;
    QToolButton *btnHelp = nullptr;
    QToolButton *btnAbout = nullptr;
    // Tool bar pictures by index: copy, palette, loupe, about, adjustment, tag, help, paste.
    QList<QIcon> ilToolBar;

    // Palette group.
    QWidget *pnlSelect = nullptr;
    QFrame *pnlBorderSelect = nullptr;
    TColorSpectra *csMain = nullptr;
    QFrame *pnlBorderBl = nullptr;
    TEsGradient *grBl = nullptr;
    TrackBar *sbBl = nullptr;

    // Zoom field row (loupe mode).
    QFrame *pnlZoom = nullptr;
    QLabel *Image1 = nullptr;
    CommitLineEdit *edZoom = nullptr;

    // About group.
    QFrame *pnlBorderInfo = nullptr;
    QWidget *pnlInfo = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Bevel2 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *ConnectLabel2 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *ConnectLabel1 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label9 = nullptr;

    // Loupe group.
    QWidget *pnlLoupe = nullptr;
    QFrame *Shape3 = nullptr;
    QFrame *Shape4 = nullptr;
    QFrame *Shape5 = nullptr;
    QFrame *pnlBorderLoupe = nullptr;
    TMagnifier *Loupe = nullptr;
    QFrame *Shape1 = nullptr; // crosshair, vertical bar
    QFrame *Shape2 = nullptr; // crosshair, horizontal bar
    TrackBar *sbZoom = nullptr;

    // Help group.
    QFrame *pnlHelp = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // The screen sampler.
    TabfColorPicker *cp = nullptr;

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

    // Builds every control on the window. screen: what the sampler and the
    // loupe read; nullptr is the real screen.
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
