#pragma once

#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class TEsGradient;

// Main window of krapik-pro.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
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
    QToolButton *btnCopy = nullptr;
    QToolButton *btnPaste = nullptr;

    // Keyboard commands.
    QAction *Action2 = nullptr; // F7: frame
    QAction *Action3 = nullptr; // F6: background
    QAction *Action4 = nullptr; // F5: text
    QAction *Action5 = nullptr; // F9: copy
    QAction *Action6 = nullptr; // F10: paste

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

    void Action2Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    void Action6Execute();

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
    void buildActions();
    void setFocusOrder();

    QFrame *makeFramePanel(QWidget *parent, const QString &name, const QRect &geometry);
    QSlider *makeTrackBar(QWidget *parent, const QString &name, int top, int min, int max, int position);
    TEsGradient *makeGradient(QWidget *parent, const QString &name, const QRect &geometry, int bands);
    QLineEdit *makeField(QWidget *parent, const QString &name, const QRect &geometry, int maxLength,
                         const QString &text);
    QFrame *makeFieldRow(const QString &name, int top, const QString &shapeName, const QColor &fill);
    QToolButton *makeToolButton(const QString &name, int left, const QString &hint);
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

    QObject *m_firstInputWatcher = nullptr;
    bool m_activated = false;
    bool m_lblTypePressed = false;
    bool m_outsidePressed = false;
};
