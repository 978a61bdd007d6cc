#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class ClipboardReader;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QToolButton;
class ScreenReader;
class TabfColorPicker;
class TColorSpectra;
class TEsGradient;
class TMagnifier;

// Main window of krapik-pro.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    // screen: what the sampler and the loupe read; nullptr is the real screen.
    explicit TForm1(ScreenReader *screen, QWidget *parent = nullptr);
    ~TForm1() override;

    // Adjustment group.
    QWidget *pnlControl = nullptr;
    QSlider *sbR = nullptr;
    QSlider *sbG = nullptr;
    QSlider *sbB = nullptr;
    QSlider *sbBr = nullptr;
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
    QLineEdit *edR = nullptr;
    QLineEdit *edG = nullptr;
    QLineEdit *edB = nullptr;
    QLineEdit *edBr = nullptr;

    // Code row.
    QFrame *pnlCode = nullptr;
    QLabel *lblType = nullptr;
    QLineEdit *edCode = nullptr;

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
    QSlider *sbBl = nullptr;

    // Zoom field row (loupe group).
    QFrame *pnlZoom = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *edZoom = nullptr;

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
    QSlider *sbZoom = nullptr;

    // Help group.
    QFrame *pnlHelp = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // The screen sampler.
    TabfColorPicker *cp = nullptr;

    // Keyboard commands; the actions are children of ActionList1.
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

    // State of the window.
    int CurBlock = 1; // 1 frame, 2 background, 3 text
    int BlockR[4] = {0, 125, 255, 0}; // indexed 1..3
    int BlockG[4] = {0, 125, 255, 0};
    int BlockB[4] = {0, 125, 255, 0};
    bool TracksLive = false;
    int MinChannel = 125;
    int MaxChannel = 125;
    bool CodeIsHex = true;
    int sbBrTag = 0; // brightness offset already applied to the channels
    bool PaletteDragging = false;

    // Colour state and brightness.
    static quint32 BuildColor(int red, int green, int blue);
    void SetR();
    void SetG();
    void SetB();
    void Change(QChar channel);
    void sbRChange();
    void sbGChange();
    void sbBChange();
    void SetColor();
    void SetBr();
    void sbBrChange();
    void SetPosition(int red, int green, int blue);
    void SetCurBlock(int block);
    void FormActivate();

    // Notation and entry.
    QString SetEdText(int value) const;
    void SetAllText();
    void lblTypeClick();
    void lblTypeDblClick();
    void ChangeNumber(QChar channel);
    void ChangeNumberBr();
    void ChangeCode();
    void btnCopyClick();
    void btnPasteClick();

    // Indicator choice by mouse.
    void pnlColorOutsideClick();
    void pnlColorInsideMouseUp(Qt::MouseButton button);

    // Modes.
    void Control(bool value);
    void Select(bool value);
    void Loupes(bool value);
    void Help(bool value);
    void Info(bool value);
    void btnControlClick();
    void btnSelectClick();
    void btnLoupeClick();
    void btnHelpClick();
    void btnAboutClick();

    // Surround.
    void pnlBWClick();
    void pnlBWDblClick();

    // Links of the about panel.
    void ConnectLabel2Click();
    void ConnectLabel1Click();
    void Label2Click();

    // Keyboard commands.
    void helpcmdExecute();
    void controlcmdExecute();
    void selectioncmdExecute();
    void loupecmdExecute();
    void Action1Execute();
    void Action2Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    void Action6Execute();
    void Action7Execute();
    void AboutCmdExecute();

    // Picking from the palette and the screen.
    void ColorSelect(int red, int green, int blue);
    void csMainColor(QObject *sender, quint32 color, quint16 red, quint16 green, quint16 blue);
    void csMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void csMainMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void csMainMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void LoupeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void LoupeMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void cpTimer(QObject *sender);
    void sbBlChange();
    void sbZoomChange();

    bool activated() const { return m_activated; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAdjustmentGroup();
    void buildIndicatorBlock();
    void buildFieldRows();
    void buildCodeRow();
    void buildToolBar();
    void buildSelectGroup();
    void buildZoomRow();
    void buildInfoPanel();
    void fitInfoPanel();
    bool enterMode(QWidget *mainPanel, void (TForm1::*group)(bool));
    void buildLoupeGroup(ScreenReader *screen);
    void buildHelpPanel();
    void buildActions();
    void setFocusOrder();

    QFrame *makeFramePanel(QWidget *parent, const QString &name, const QRect &geometry);
    QSlider *makeTrackBar(QWidget *parent, const QString &name, int top, int min, int max, int position);
    TEsGradient *makeGradient(QWidget *parent, const QString &name, const QRect &geometry, int bands);
    QLineEdit *makeField(QWidget *parent, const QString &name, const QRect &geometry, int maxLength,
                         const QString &text);
    QFrame *makeFieldRow(const QString &name, int top, const QString &shapeName, const QColor &fill);
    QToolButton *makeToolButton(const QString &name, int left, const QString &hint, int picture = -1);
    QWidget *makeSpacer(const QString &name, int left, int width);
    QFrame *makeBar(QWidget *parent, const QString &name, const QRect &geometry);
    QLabel *makeInfoLabel(const QString &name, const QRect &geometry, const QString &text, int pixels,
                          const QColor &color);
    void init(ScreenReader *screen);
    QAction *makeAction(const QString &name, const QKeySequence &key);

    QSlider *track(QChar channel) const;
    QLineEdit *field(QChar channel) const;
    int R() const;
    int G() const;
    int B() const;
    void setTrack(QSlider *slider, int value);
    void applyBrightnessStep();
    void setChannelMaxLength(int length);
    void paintIndicator(int block, quint32 color);
    void showGroup(QWidget *panel, bool value);
    void readSample(quint32 color, int &red, int &green, int &blue) const;

    QObject *m_firstInputWatcher = nullptr;
    ClipboardReader *m_clipboardReader = nullptr;
    bool m_activated = false;
    bool m_infoFitted = false;
    QObject *m_pressedControl = nullptr; // the label or panel a left press started a click on
    // Whether the palette's latest report came from a move that may take a colour.
    bool m_paletteMoveTakes = false;
};
