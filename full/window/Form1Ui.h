#pragma once

// The controls of krapik-pro's main window under the names of its layout, and
// the one function that builds them. The window inherits this, as Qt
// Designer's forms are inherited, so that each control is reached by its
// name; each group builds its own children and knows nothing of the window.
//
// The numbered names are the layout's own and stay; what each one is (the
// handlers are TForm1's: Action1Execute for Action1, and so on):
//
//   Name            Key  What it is or does
//   ActionList1          holds the twelve keyboard commands; each works in every
//                        mode, wherever the focus is in the window
//   Action1         F8   toggles the surround black/white, as a click on pnlBW
//   Action2         F7   makes the frame the current indicator, as a click on
//                        pnlColorOutside: nothing when it is current already
//   Action3         F6   makes the background current (SetCurBlock), also when it is
//   Action4         F5   makes the text current (SetCurBlock), also when it is
//   Action5         F9   copies the code, as btnCopy
//   Action6         F10  pastes a code, as btnPaste
//   Action7         F11  switches HEX and DEC, as a click on lblType
//   (helpcmd F1, controlcmd F2, selectioncmd F3, loupecmd F4 and AboutCmd F12
//   are named for what they do: the help, the three choosing modes, the about.)
//   Label2               the author's web page address on the about panel; a
//                        click opens it (Label2Click)
//   ConnectLabel2        the idea author's mail address; a click opens a mail to
//                        it (ConnectLabel2Click)
//   ConnectLabel1        the implementation author's mail address, likewise
//                        (ConnectLabel1Click)
//   Label6               the product name on the about panel
//   Label7, Label3       "Идея:" and the idea author's name
//   Label8, Label5       "Реализация:" and the implementation author's name
//   Label4, Label9       the date and the version
//   Bevel2, Bevel1       the rules under the title and above the date
//   Image2               the picture of a sun on the about panel
//   Image1               the magnifier picture of the zoom row
//   Panel1..Panel3       spacers of the tool bar, 5, 12 and 185 pixels wide
//   Shape1, Shape2       the loupe's crosshair, vertical and horizontal bar
//   Shape3, Shape4       the plus sign at the right end of sbZoom
//   Shape5               the minus sign at its left end
//   Shape6..Shape9       the colour marks of the red, green, blue and brightness rows
//   EsGradient1          the black-to-white gradient over Shape9
//   Memo1                the help text; entering the help mode gives it the focus
//   Form1                the window itself, TForm1

#include "color/ColorCode.h"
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
                 HelpControls
{
    // The groups.
    QWidget *pnlControl = nullptr; // adjustment
    QFrame *pnlBorderColor = nullptr; // indicators
    QFrame *pnlCode = nullptr; // code row
    QWidget *tbMain = nullptr; // tool bar
    QWidget *pnlSelect = nullptr; // palette
    QFrame *pnlZoom = nullptr; // zoom row of the loupe mode
    QFrame *pnlBorderInfo = nullptr; // about
    QWidget *pnlLoupe = nullptr; // loupe
    QFrame *pnlHelp = nullptr; // help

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
    QAction *helpcmd = nullptr; // F1
    QAction *controlcmd = nullptr; // F2
    QAction *selectioncmd = nullptr; // F3
    QAction *loupecmd = nullptr; // F4
    QAction *Action4 = nullptr; // F5: text
    QAction *Action3 = nullptr; // F6: background
    QAction *Action2 = nullptr; // F7: frame
    QAction *Action1 = nullptr; // F8: surround
    QAction *Action5 = nullptr; // F9: copy
    QAction *Action6 = nullptr; // F10: paste
    QAction *Action7 = nullptr; // F11: HEX/DEC
    QAction *AboutCmd = nullptr; // F12

    // Builds every control on the window. screen: what the loupe reads.
    void setupUi(QWidget *window, ScreenReader *screen);

    // Names the code field and the channel fields for assistive technologies
    // by the notation they show: "Код цвета, HEX" and "Красный, DEC" while
    // the code is HEX.
    void nameFields(krapik::Notation code);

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
    void nameControls();
};
