#pragma once

#include "ChannelText.h"

#include <QWidget>

#include <functional>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QRadioButton;
class QScrollBar;
class QSlider;
class TEditField;
class TForm2;
class TPanel;

// The compact picker's main window. The user composes one colour from three
// channels (scroll bars, decimal and hexadecimal fields, a relative brightness
// slider); the colour is either the swatch's background or its letter's colour.
// Every display is rewritten from the state by ColorRefresh after each change.
//
// The numbered names are the layout's own and stay; what each one is:
//
//   Name               Key  What it is or does
//   BitBtn1Click            PanelCopy clicked: copies the code field's text
//   BitBtn2Click       F1   shows or hides the about box Form2 (F1 works in both
//                           windows; Escape also hides the box)
//   BitBtn3Click            PanelClose clicked: closes the window, ending the program
//   N1 / N1Click            PopupMenuBG item "Белый фон": white surround
//   N5 / N5Click            PopupMenuBG item "Серый фон": grey (128) surround
//   N2 / N2Click            PopupMenuBG item "Черный фон": black surround
//   N3 / N3Click            PopupMenuViewer item "Текст": the channels edit the letter
//   N4 / N4Click            PopupMenuViewer item "Фон": the channels edit the background
//   Label1..Label3          current channels R, G, B
//   Label4..Label6          remembered letter (text) colour R, G, B
//   Label7..Label9          remembered background colour R, G, B
//   Label10                 the caption "Прототип Крапик"
//   Label11                 the author's name
//   Bevel4                  the frame around the channel rows
//   Form2                   the about box (TForm2); its Label1..Label4 are the
//                           title, subtitle, author and version
// The menu items and the panels have no keys of their own.
class TzKrapik : public QWidget
{
    Q_OBJECT

public:
    // Receives the text of a conversion error; by default an error box is shown.
    using ErrorReporter = std::function<void(const QString &message)>;

    // Which of the swatch's two colours the channels edit: its background or
    // its letter's. Plain over int, as CodeMode is, so 1 and 2 still compare.
    enum Target : int { Background = 1, Text = 2 };

    struct State
    {
        krapik::compact::CodeMode CodeMode = krapik::compact::CodeMode::Hex;
        Target EditTarget = Background;
        int ChanR = 0;
        int ChanG = 0;
        int ChanB = 0;
        int BackR = 0;
        int BackG = 0;
        int BackB = 0;
        int TextR = 255;
        int TextG = 255;
        int TextB = 255;
        int BrightDelta = 0;
        int BrightLast = 0;
    };

    explicit TzKrapik(QWidget *parent = nullptr);
    ~TzKrapik() override;

    const State &state() const { return m_state; }

    void setErrorReporter(ErrorReporter reporter);

    // The about box, created hidden with the window.
    TForm2 *aboutBox() const { return Form2; }

    // Controls, under the names the rest of the program and the tests use.
    TPanel *PanelColorBG = nullptr;
    TPanel *PanelColor = nullptr;
    QFrame *Bevel4 = nullptr;
    QScrollBar *ScrollBar_R = nullptr;
    QScrollBar *ScrollBar_G = nullptr;
    QScrollBar *ScrollBar_B = nullptr;
    QLabel *StaticText_R = nullptr;
    QLabel *StaticText_G = nullptr;
    QLabel *StaticText_B = nullptr;
    TEditField *EditRdec = nullptr;
    TEditField *EditGdec = nullptr;
    TEditField *EditBdec = nullptr;
    TEditField *EditRhex = nullptr;
    TEditField *EditGhex = nullptr;
    TEditField *EditBhex = nullptr;
    TEditField *ColorCode = nullptr;
    TPanel *PanelCopy = nullptr;
    TPanel *PanelClose = nullptr;
    QLabel *Label_X = nullptr;
    QSlider *TrackBar_bright = nullptr;
    QLabel *StaticText_X = nullptr;
    QRadioButton *RadioButtonDec = nullptr;
    QRadioButton *RadioButtonHex = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;

    QMenu *PopupMenuBG = nullptr;
    QAction *N1 = nullptr;
    QAction *N5 = nullptr;
    QAction *N2 = nullptr;
    QMenu *PopupMenuViewer = nullptr;
    QAction *N3 = nullptr;
    QAction *N4 = nullptr;

public slots:
    void FormCreate();
    void ColorRefresh();

    void ScrollBar_RChange();
    void ScrollBar_GChange();
    void ScrollBar_BChange();
    void EditRdecChange();
    void EditGdecChange();
    void EditBdecChange();
    void EditRhexChange();
    void EditGhexChange();
    void EditBhexChange();
    void TrackBar_brightChange();
    void RadioButtonHexClick();
    void RadioButtonDecClick();
    void N3Click();
    void N4Click();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void PanelCopyMouseDown();
    void PanelCopyMouseUp();
    void PanelCloseMouseDown();
    void PanelCloseMouseUp();
    void N1Click();
    void N5Click();
    void N2Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void nameChannelFields();
    void connectHandlers();
    void setTabOrder();

    void decimalChanged(TEditField *field, QScrollBar *bar, int State::*channel);
    void hexadecimalChanged(TEditField *field, QScrollBar *bar, int State::*channel);
    void setEditTarget(Target target);
    void setSurround(QAction *item, const QColor &color);
    void showBrightness(int position);
    void reportConversionError(const QString &text);

    State m_state; // the colour being edited and how it is shown
    ErrorReporter m_reportError;
    TForm2 *Form2 = nullptr;
    QActionGroup *m_surroundGroup = nullptr;
    QActionGroup *m_targetGroup = nullptr;
};
