#pragma once

#include "color/ColorCode.h"
#include "color/ColorValue.h"
#include "window/Form1Ui.h"

#include <QWidget>

#include <array>
#include <optional>

class ClipboardReader;
class ScreenPick;
class ScreenReader;
class TabfColorPicker;

// Main window of krapik-pro. Its controls, under the names of the layout,
// come from Form1Ui; the window keeps the colour state and runs every
// procedure and handler on it.
class TForm1 : public QWidget, public Form1Ui
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    // screen: what the sampler and the loupe read; nullptr is the real screen.
    explicit TForm1(ScreenReader *screen, QWidget *parent = nullptr);
    ~TForm1() override;

    // State of the window.
    int CurBlock = Indicator::Frame; // an Indicator (IndicatorControls), 1..3
    int BlockR[4] = {0, 125, 255, 0}; // indexed by Indicator
    int BlockG[4] = {0, 125, 255, 0};
    int BlockB[4] = {0, 125, 255, 0};
    bool TracksLive = false;
    int MinChannel = 125;
    int MaxChannel = 125;
    bool CodeIsHex = true; // the code in HEX, else in DEC
    int sbBrTag = 0; // brightness offset already applied to the channels
    bool PaletteDragging = false;

    // The screen sampler; the screen pick holds it.
    TabfColorPicker *cp = nullptr;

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
    // CodeIsHex as the notation the code and field texts are made in.
    krapik::Notation notation() const;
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

private:
    // One channel's track bar, field and gradient setter.
    struct ChannelControls
    {
        QChar name;
        TrackBar *track;
        CommitLineEdit *field;
        void (TForm1::*setGradient)();
    };

    void connectControls();
    bool enterMode(QWidget *mainPanel, void (TForm1::*group)(bool));
    std::array<ChannelControls, 3> channels() const;
    std::optional<ChannelControls> channel(QChar name) const;
    void SetGradients();
    void RefreshFromTracks();
    void takeScreenColor(krapik::Channels sample);
    void zoomBy(int steps);
    void screenPickCancelled();
    int R() const;
    int G() const;
    int B() const;
    void applyBrightnessStep();
    void paintIndicator(int block, quint32 color);
    void showGroup(QWidget *panel, bool value);
    void showLoupeHint();

    QObject *m_firstInputWatcher = nullptr;
    ClipboardReader *m_clipboardReader = nullptr;
    ScreenPick *m_screenPick = nullptr;
    bool m_activated = false;
    bool m_loupeClicked = false;
    bool m_iconQueued = false;
    // Whether the palette's latest report came from a move that may take a colour.
    bool m_paletteMoveTakes = false;
};
