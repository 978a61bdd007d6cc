/*
 * Builds the colour picker window and keeps its scroll bars, decimal and hexadecimal fields,
 * brightness slider, code field and swatch showing one colour. m_state holds the channels being
 * edited and the stored text and background colours, one of which is the edit target. A control's
 * handler puts its value into m_state and calls ColorRefresh, which writes the fields, the code
 * and the swatch from it; those writes run handlers again until nothing changes. The constructor
 * makes the controls before it connects any handler, since a refresh touches nearly all of them.
 */
#include "TzKrapik.h"

#include "AuthorInfo.h"
#include "ChannelShift.h"
#include "clipboard/ClipboardReader.h"
#include "ChannelText.h"
#include "IntegerText.h"
#include "MessageText.h"
#include "TEditField.h"
#include "TForm2.h"
#include "TPanel.h"
#include "TScrollBar.h"
#include "WindowFonts.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

using namespace krapik::compact;

namespace {

QColor colorOf(std::uint32_t value)
{
    const Rgb rgb = channelsOf(value);
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Labels sized to their text, as the layout's auto-sized labels are.
void setAutoText(QLabel *label, const QString &text)
{
    // ColorRefresh comes here for nine labels at each nested run, so an unchanged text is not
    // measured again. It also means that after a change of font the same text leaves the old size.
    if (label->text() == text)
        return;
    label->setText(text);
    label->adjustSize();
}

QLabel *makeLabel(QWidget *parent, const char *name, int left, int top, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    setAutoText(label, text);
    return label;
}

QLabel *makeStaticText(QWidget *parent, const char *name, const QRect &geometry,
                       const QString &text, const QColor &background, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    // The label paints the Window colour set below only when it fills its own background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QScrollBar *makeScrollBar(QWidget *parent, const char *name, int top, const QString &hint)
{
    auto *bar = new TScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(91, top, 128, 20);
    // The range keeps a channel valid: decimalChanged passes on the number as typed and reads back
    // the clamped value, so 300 becomes 255.
    bar->setRange(0, 255);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(16);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setToolTip(hint);
    // Screen readers name the bar by its colour, the text its hint shows.
    bar->setAccessibleName(hint);
    return bar;
}

TEditField *makeChannelField(QWidget *parent, const char *name, int left, int top)
{
    auto *field = new TEditField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(left, top, 31, 22);
    field->setFont(fonts::monospace(11));
    field->setUpperCase(true);
    // Written before any handler is connected, so it starts no refresh.
    field->setText(QStringLiteral("0"));
    return field;
}

TPanel *makeButtonPanel(QWidget *parent, const char *name, const QRect &geometry,
                        const QString &caption)
{
    auto *panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setCaption(caption);
    // TPanel does not change its bevel when pressed; the window's mouse-down and mouse-up handlers
    // lower it and raise it again.
    panel->setBevelOuter(TPanel::Bevel::Raised);
    panel->setRole(TPanel::Role::Button);
    return panel;
}

QAction *makeRadioItem(QMenu *menu, QActionGroup *group, const char *name, const QString &text)
{
    auto *item = new QAction(text, menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    // The group makes its items exclude one another and the menu shows them, so an item has to
    // join both.
    group->addAction(item);
    menu->addAction(item);
    return item;
}

} // namespace

TzKrapik::TzKrapik(QWidget *parent)
    // A fixed dialog frame: a caption and no title-bar buttons at all.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("zKrapik"));
    setWindowTitle(tr("Крапик"));
    setFont(fonts::sansSerif(11));
    setFixedSize(417, 163);
    move(462, 365);

    // exec() returns only when the box is closed, so the handler that reported the error stays on
    // the stack until then.
    m_reportError = [this](const QString &message) {
        QMessageBox box(QMessageBox::Critical, tr("Крапик"), message, QMessageBox::Ok, this);
        // Qt's Russian texts keep the Latin "OK".
        box.button(QMessageBox::Ok)->setText(tr("ОК"));
        box.exec();
    };

    // The order matters. createControls hands the menus to the panels, and the controls take their
    // first values while still unconnected: with the handlers connected earlier, checking
    // RadioButtonHex would run ColorRefresh before the labels are made.
    createMenus();
    createControls();
    setTabOrder();
    connectHandlers();
    FormCreate();

    Form2 = new TForm2(this);
    auto *about = new QAction(this);
    about->setShortcut(Qt::Key_F1);
    about->setShortcutContext(Qt::WindowShortcut);
    connect(about, &QAction::triggered, this, &TzKrapik::BitBtn2Click);
    addAction(about);
    // A window shortcut works in the window its action belongs to, so the box gets the action too
    // and F1 also hides it from there.
    Form2->addAction(about);
}

TzKrapik::~TzKrapik() = default;

// An empty function silences conversion errors, as reportConversionError tests it before the call.
void TzKrapik::setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

void TzKrapik::createMenus()
{
    PopupMenuBG = new QMenu(this);
    PopupMenuBG->setObjectName(QStringLiteral("PopupMenuBG"));
    m_surroundGroup = new QActionGroup(PopupMenuBG);
    m_surroundGroup->setExclusive(true);
    N1 = makeRadioItem(PopupMenuBG, m_surroundGroup, "N1", tr("Белый фон"));
    N5 = makeRadioItem(PopupMenuBG, m_surroundGroup, "N5", tr("Серый фон"));
    N2 = makeRadioItem(PopupMenuBG, m_surroundGroup, "N2", tr("Черный фон"));
    // Matches the white that createControls gives PanelColorBG; later setSurround changes the mark
    // and the colour together.
    N1->setChecked(true);

    PopupMenuViewer = new QMenu(this);
    PopupMenuViewer->setObjectName(QStringLiteral("PopupMenuViewer"));
    m_targetGroup = new QActionGroup(PopupMenuViewer);
    m_targetGroup->setExclusive(true);
    N3 = makeRadioItem(PopupMenuViewer, m_targetGroup, "N3", tr("Текст"));
    N4 = makeRadioItem(PopupMenuViewer, m_targetGroup, "N4", tr("Фон"));
    // The mark has to agree with the EditTarget of a fresh State, because FormCreate refreshes the
    // colours without touching the menu.
    N4->setChecked(true);
}

void TzKrapik::createControls()
{
    // The frame around the channel rows lies under everything else.
    Bevel4 = new QFrame(this);
    // Qt stacks sibling widgets in the order they are made, so this one has to stay the first.
    Bevel4->setObjectName(QStringLiteral("Bevel4"));
    Bevel4->setGeometry(84, 5, 238, 82);
    Bevel4->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel4->setAttribute(Qt::WA_TransparentForMouseEvents);

    PanelColorBG = new TPanel(this);
    PanelColorBG->setObjectName(QStringLiteral("PanelColorBG"));
    PanelColorBG->setGeometry(4, 5, 82, 82);
    PanelColorBG->setBevelOuter(TPanel::Bevel::Lowered);
    PanelColorBG->setBevelInner(TPanel::Bevel::Raised);
    PanelColorBG->setColor(Qt::white);
    PanelColorBG->setPopupMenu(PopupMenuBG);

    PanelColor = new TPanel(PanelColorBG);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    // The position is relative to PanelColorBG: 52 pixels at 14, 15 inside its 82 leave a rim of
    // 14 on the left, 16 on the right and 15 above and below. A right click on that rim opens the
    // surround's menu instead of this panel's own.
    PanelColor->setGeometry(14, 15, 52, 52);
    PanelColor->setBevelOuter(TPanel::Bevel::None);
    PanelColor->setColor(Qt::black);
    PanelColor->setCaption(QStringLiteral("X"));
    PanelColor->setFont(fonts::serif(32, true));
    PanelColor->setFontColor(Qt::white);
    PanelColor->setPopupMenu(PopupMenuViewer);

    ScrollBar_R = makeScrollBar(this, "ScrollBar_R", 11, tr("Красный"));
    ScrollBar_G = makeScrollBar(this, "ScrollBar_G", 36, tr("Зеленый"));
    ScrollBar_B = makeScrollBar(this, "ScrollBar_B", 61, tr("Синий"));

    const QFont letterFont = fonts::monospace(12, true);
    StaticText_R = makeStaticText(this, "StaticText_R", {225, 10, 18, 21}, QStringLiteral(" R"),
                                  QColor(255, 0, 0), letterFont);
    StaticText_G = makeStaticText(this, "StaticText_G", {225, 35, 18, 21}, QStringLiteral(" G"),
                                  QColor(0, 128, 0), letterFont);
    StaticText_B = makeStaticText(this, "StaticText_B", {225, 60, 18, 21}, QStringLiteral(" B"),
                                  QColor(0, 0, 255), letterFont);

    EditRdec = makeChannelField(this, "EditRdec", 250, 10);
    EditGdec = makeChannelField(this, "EditGdec", 250, 35);
    EditBdec = makeChannelField(this, "EditBdec", 250, 60);
    EditRhex = makeChannelField(this, "EditRhex", 285, 10);
    EditGhex = makeChannelField(this, "EditGhex", 285, 35);
    EditBhex = makeChannelField(this, "EditBhex", 285, 60);

    ColorCode = new TEditField(this);
    ColorCode->setObjectName(QStringLiteral("ColorCode"));
    ColorCode->setGeometry(326, 5, 86, 22);
    ColorCode->setFont(fonts::monospace(11));
    // Only typing is limited: the decimal code of white written by the program has 11 characters.
    ColorCode->setTypingLimit(6);
    ColorCode->setText(QStringLiteral("000000"));
    ColorCode->setToolTip(tr("Код цвета"));
    ColorCode->setAccessibleName(ColorCode->toolTip());

    PanelCopy = makeButtonPanel(this, "PanelCopy", {326, 30, 86, 51}, tr("Копировать"));
    PanelClose = makeButtonPanel(this, "PanelClose", {326, 88, 86, 26}, tr("Закрыть"));

    Label_X = makeLabel(this, "Label_X", 64, 91, QStringLiteral("0"));

    TrackBar_bright = new QSlider(Qt::Horizontal, this);
    TrackBar_bright->setObjectName(QStringLiteral("TrackBar_bright"));
    TrackBar_bright->setGeometry(86, 90, 138, 20);
    // Only a starting range: ColorRefresh sets the maximum from the channels each time it runs.
    TrackBar_bright->setRange(0, 255);
    TrackBar_bright->setValue(0);
    TrackBar_bright->setSingleStep(1);
    TrackBar_bright->setPageStep(16);
    TrackBar_bright->setTickPosition(QSlider::TicksBelow);
    TrackBar_bright->setTickInterval(16);
    TrackBar_bright->setFocusPolicy(Qt::StrongFocus);
    TrackBar_bright->setToolTip(tr("Яркость"));
    TrackBar_bright->setAccessibleName(TrackBar_bright->toolTip());

    StaticText_X = makeStaticText(this, "StaticText_X", {225, 90, 17, 17}, QStringLiteral(" X"),
                                  Qt::black, fonts::sansSerif(11, true));

    RadioButtonDec = new QRadioButton(this);
    RadioButtonDec->setObjectName(QStringLiteral("RadioButtonDec"));
    RadioButtonDec->setGeometry(257, 90, 18, 16);
    RadioButtonDec->setToolTip(tr("Dec"));
    RadioButtonHex = new QRadioButton(this);
    RadioButtonHex->setObjectName(QStringLiteral("RadioButtonHex"));
    RadioButtonHex->setGeometry(292, 90, 16, 16);
    RadioButtonHex->setToolTip(tr("Hex"));
    // Radio buttons with the same parent exclude each other, so this leaves RadioButtonDec
    // unchecked. A fresh State has to hold the matching CodeMode.
    RadioButtonHex->setChecked(true);
    // Without captions, the buttons are named by their hints.
    RadioButtonDec->setAccessibleName(RadioButtonDec->toolTip());
    RadioButtonHex->setAccessibleName(RadioButtonHex->toolTip());
    // Tab reaches only the checked one of the pair; a click still focuses either.
    RadioButtonHex->setFocusPolicy(Qt::StrongFocus);
    RadioButtonDec->setFocusPolicy(Qt::ClickFocus);

    // The first ColorRefresh replaces the texts of Label1 to Label9. The column at 90 then shows
    // the channels being edited, the one at 120 the stored text colour and the one at 160 the
    // stored background.
    Label1 = makeLabel(this, "Label1", 90, 110, QStringLiteral("R"));
    Label2 = makeLabel(this, "Label2", 90, 125, QStringLiteral("G"));
    Label3 = makeLabel(this, "Label3", 90, 140, QStringLiteral("B"));
    Label4 = makeLabel(this, "Label4", 120, 110, QStringLiteral("Rtext"));
    Label5 = makeLabel(this, "Label5", 120, 125, QStringLiteral("Gtext"));
    Label6 = makeLabel(this, "Label6", 120, 140, QStringLiteral("Btext"));
    Label7 = makeLabel(this, "Label7", 160, 110, QStringLiteral("Rbg"));
    Label8 = makeLabel(this, "Label8", 160, 125, QStringLiteral("Gbg"));
    Label9 = makeLabel(this, "Label9", 160, 140, QStringLiteral("Bbg"));
    Label10 = makeLabel(this, "Label10", 288, 120, tr("Прототип Крапик"));
    // Made empty so that the text is first measured after the larger font is set; given here, it
    // would make the later setAutoText return early with the size for the old font.
    Label11 = makeLabel(this, "Label11", 272, 136, QString());
    Label11->setFont(fonts::sansSerif(13));
    setAutoText(Label11, author::name());

    // Has to follow the scroll bars and radio buttons, whose accessible names it reads.
    nameChannelFields();

    // One reader for every paste of the window: a new paste replaces a pending one.
    auto *clipboard = new ClipboardReader(this);
    for (TEditField *field :
         {EditRdec, EditGdec, EditBdec, EditRhex, EditGhex, EditBhex, ColorCode})
        field->setClipboardReader(clipboard);
}

void TzKrapik::nameChannelFields()
{
    // Each field by its channel and its column's notation, as the scroll bar
    // beside it and the radio button under the column say them.
    const auto name = [](TEditField *field, const QWidget *channel, const QWidget *notation) {
        // With the source texts untranslated, EditRdec is named "Красный, Dec".
        field->setAccessibleName(
                tr("%1, %2").arg(channel->accessibleName(), notation->accessibleName()));
    };
    name(EditRdec, ScrollBar_R, RadioButtonDec);
    name(EditGdec, ScrollBar_G, RadioButtonDec);
    name(EditBdec, ScrollBar_B, RadioButtonDec);
    name(EditRhex, ScrollBar_R, RadioButtonHex);
    name(EditGhex, ScrollBar_G, RadioButtonHex);
    name(EditBhex, ScrollBar_B, RadioButtonHex);
}

// Links the controls pair by pair into one Tab chain. The copy and close panels are not in it
// because TPanel takes no focus.
void TzKrapik::setTabOrder()
{
    const QList<QWidget *> order
            = {ScrollBar_R,    ScrollBar_G,    ScrollBar_B, ColorCode, TrackBar_bright,
               RadioButtonDec, RadioButtonHex, EditRdec,    EditGdec,  EditBdec,
               EditBhex,       EditGhex,       EditRhex};
    // Starts at 1 since each step joins a control to the one before it. The call below names
    // QWidget because this method hides Qt's static function of the same name.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TzKrapik::connectHandlers()
{
    // Program writes notify as user changes do; the handlers are written to
    // re-enter and settle.
    connect(ScrollBar_R, &QScrollBar::valueChanged, this, &TzKrapik::ScrollBar_RChange);
    connect(ScrollBar_G, &QScrollBar::valueChanged, this, &TzKrapik::ScrollBar_GChange);
    connect(ScrollBar_B, &QScrollBar::valueChanged, this, &TzKrapik::ScrollBar_BChange);
    connect(EditRdec, &QLineEdit::textChanged, this, &TzKrapik::EditRdecChange);
    connect(EditGdec, &QLineEdit::textChanged, this, &TzKrapik::EditGdecChange);
    connect(EditBdec, &QLineEdit::textChanged, this, &TzKrapik::EditBdecChange);
    connect(EditRhex, &QLineEdit::textChanged, this, &TzKrapik::EditRhexChange);
    connect(EditGhex, &QLineEdit::textChanged, this, &TzKrapik::EditGhexChange);
    connect(EditBhex, &QLineEdit::textChanged, this, &TzKrapik::EditBhexChange);
    connect(TrackBar_bright, &QSlider::valueChanged, this, &TzKrapik::TrackBar_brightChange);

    // A switch toggles both buttons, so both update their focus policy, but only the newly checked
    // one goes on to refresh the code. Unlike clicked, toggled also reports a button checked by
    // the program.
    connect(RadioButtonHex, &QRadioButton::toggled, this, [this](bool checked) {
        RadioButtonHex->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            RadioButtonHexClick();
    });
    connect(RadioButtonDec, &QRadioButton::toggled, this, [this](bool checked) {
        RadioButtonDec->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            RadioButtonDecClick();
    });

    // Qt emits triggered when an item is chosen but not from setChecked, so setEditTarget and
    // setSurround can set the marks without running these handlers again.
    connect(N3, &QAction::triggered, this, &TzKrapik::N3Click);
    connect(N4, &QAction::triggered, this, &TzKrapik::N4Click);
    connect(N1, &QAction::triggered, this, &TzKrapik::N1Click);
    connect(N5, &QAction::triggered, this, &TzKrapik::N5Click);
    connect(N2, &QAction::triggered, this, &TzKrapik::N2Click);

    // TPanel emits released before clicked, so a panel is raised again by the time its command
    // runs. Any mouse button lowers and raises it, while only a left click gives the command.
    connect(PanelCopy, &TPanel::clicked, this, &TzKrapik::BitBtn1Click);
    connect(PanelCopy, &TPanel::pressed, this, &TzKrapik::PanelCopyMouseDown);
    connect(PanelCopy, &TPanel::released, this, &TzKrapik::PanelCopyMouseUp);
    connect(PanelClose, &TPanel::clicked, this, &TzKrapik::BitBtn3Click);
    connect(PanelClose, &TPanel::pressed, this, &TzKrapik::PanelCloseMouseDown);
    connect(PanelClose, &TPanel::released, this, &TzKrapik::PanelCloseMouseUp);
}

void TzKrapik::FormCreate()
{
    m_state = State{};
    ColorRefresh();
}

// Brings the controls in line with m_state and stores the channels in the current edit target. The
// nesting ends because Qt reports textChanged and valueChanged only for a real change: each inner
// run finds more controls already right, and the innermost changes none. The scroll bars are not
// written here; they follow through the field handlers or are set by the caller.
void TzKrapik::ColorRefresh()
{
    // Every write below may run a field's or a scroll bar's handler, nested; so
    // each write reads the state afresh instead of working from copies.
    EditRdec->setText(decText(m_state.ChanR));
    EditRhex->setText(hexText(m_state.ChanR));
    EditGdec->setText(decText(m_state.ChanG));
    EditGhex->setText(hexText(m_state.ChanG));
    EditBdec->setText(decText(m_state.ChanB));
    EditBhex->setText(hexText(m_state.ChanB));

    // The room left to the slider depends on the channels, so it is worked out again after each
    // change of them.
    const int maximum = brightnessMaximum(m_state.ChanR, m_state.ChanG, m_state.ChanB);
    if (TrackBar_bright->value() > maximum) {
        // The slider is relative: pulling it back to the new maximum is not a
        // brightness change, so the channels stay and only its record follows.
        {
            // setMaximum clamps the slider's value and would report it. With the slider at 100 and
            // a new maximum of 60, TrackBar_brightChange would take that as a shift of -40 and
            // darken the colour.
            const QSignalBlocker blocker(TrackBar_bright);
            TrackBar_bright->setMaximum(maximum);
        }
        showBrightness(TrackBar_bright->value());
    } else {
        TrackBar_bright->setMaximum(maximum);
    }

    // The code is put together from the texts of the fields, so they have to be written first.
    const CodeMode mode = m_state.CodeMode;
    if (mode == CodeMode::Hex)
        ColorCode->setText(codeText(mode, EditRhex->text(), EditGhex->text(), EditBhex->text()));
    else
        ColorCode->setText(codeText(mode, EditRdec->text(), EditGdec->text(), EditBdec->text()));

    const QColor color = colorOf(colorValue(m_state.ChanR, m_state.ChanG, m_state.ChanB));
    // Only the target's record and its part of the swatch change: the caption colour for the text,
    // the fill for the background. The other colour stays as it was stored, for setEditTarget to
    // bring back.
    if (m_state.EditTarget == Text) {
        PanelColor->setFontColor(color);
        m_state.TextR = m_state.ChanR;
        m_state.TextG = m_state.ChanG;
        m_state.TextB = m_state.ChanB;
    } else {
        PanelColor->setColor(color);
        m_state.BackR = m_state.ChanR;
        m_state.BackG = m_state.ChanG;
        m_state.BackB = m_state.ChanB;
    }

    setAutoText(Label1, decText(m_state.ChanR));
    setAutoText(Label2, decText(m_state.ChanG));
    setAutoText(Label3, decText(m_state.ChanB));
    setAutoText(Label4, decText(m_state.TextR));
    setAutoText(Label5, decText(m_state.TextG));
    setAutoText(Label6, decText(m_state.TextB));
    setAutoText(Label7, decText(m_state.BackR));
    setAutoText(Label8, decText(m_state.BackG));
    setAutoText(Label9, decText(m_state.BackB));
}

// Records the position from which the next brightness change is counted. It has to run after each
// move of the slider, also when ColorRefresh pulls it back, or the next change would include the
// old distance again.
void TzKrapik::showBrightness(int position)
{
    m_state.BrightLast = position;
    setAutoText(Label_X, decText(position));
}

// This and the two handlers below run for the user's moves and the program's alike. The value
// needs no check, as the bar's range has already clamped it.
void TzKrapik::ScrollBar_RChange()
{
    m_state.ChanR = ScrollBar_R->value();
    ColorRefresh();
}

void TzKrapik::ScrollBar_GChange()
{
    m_state.ChanG = ScrollBar_G->value();
    ColorRefresh();
}

void TzKrapik::ScrollBar_BChange()
{
    m_state.ChanB = ScrollBar_B->value();
    ColorRefresh();
}

// Takes a channel from its decimal field by way of the scroll bar. The field, the bar and the
// State member passed in must belong to the same channel. An emptied field sets no new value: the
// channel is read back from the bar, and the refresh fills the field with it again.
void TzKrapik::decimalChanged(TEditField *field, QScrollBar *bar, int State::*channel)
{
    const QString text = field->text();
    if (!text.isEmpty()) {
        const std::optional<std::int32_t> value = readInteger(text);
        if (!value) {
            // The rejected text stays in the field and the channel keeps its value; the next
            // refresh writes the channel over it.
            reportConversionError(text);
            return;
        }
        bar->setValue(*value); // the scroll bar clamps into 0..255
    }
    // Needed even though a moved bar refreshes by itself. With the bar at 255 and 2555 typed, the
    // clamped value is no change, the bar reports nothing, and only this refresh puts the field
    // right.
    m_state.*channel = bar->value();
    ColorRefresh();
}

// Works as decimalChanged does, with the same treatment of empty and rejected text, but reads the
// text through readHexChannel.
void TzKrapik::hexadecimalChanged(TEditField *field, QScrollBar *bar, int State::*channel)
{
    const QString text = field->text();
    if (!text.isEmpty()) {
        const std::optional<int> value = readHexChannel(text);
        if (!value) {
            reportConversionError(text);
            return;
        }
        bar->setValue(*value);
    }
    m_state.*channel = bar->value();
    ColorRefresh();
}

// Both fields of a channel lead to the same bar and State member, so an edit in one notation
// reaches the other through ColorRefresh.
void TzKrapik::EditRdecChange() { decimalChanged(EditRdec, ScrollBar_R, &State::ChanR); }

void TzKrapik::EditGdecChange() { decimalChanged(EditGdec, ScrollBar_G, &State::ChanG); }

void TzKrapik::EditBdecChange() { decimalChanged(EditBdec, ScrollBar_B, &State::ChanB); }

void TzKrapik::EditRhexChange() { hexadecimalChanged(EditRhex, ScrollBar_R, &State::ChanR); }

void TzKrapik::EditGhexChange() { hexadecimalChanged(EditGhex, ScrollBar_G, &State::ChanG); }

void TzKrapik::EditBhexChange() { hexadecimalChanged(EditBhex, ScrollBar_B, &State::ChanB); }

void TzKrapik::reportConversionError(const QString &text)
{
    // Calling an empty std::function would throw.
    if (m_reportError)
        // A huge paste would otherwise give a box as wide as the screen.
        m_reportError(tr("'%1' is not a valid integer value.").arg(shortenedForMessage(text)));
}

// Shifts the three channels by the distance the slider has moved since its last recorded position.
// With BrightLast at 10, moving to 14 gives a delta of 4, and moving on to 9 gives -5.
void TzKrapik::TrackBar_brightChange()
{
    m_state.BrightDelta = TrackBar_bright->value() - m_state.BrightLast;
    // All three channels are shifted before the first bar is written, because that write can run a
    // refresh that uses the whole colour. With green and blue still unshifted, it would show and
    // store a mixed one.
    m_state.ChanR = shiftChannel(m_state.ChanR, m_state.BrightDelta);
    m_state.ChanG = shiftChannel(m_state.ChanG, m_state.BrightDelta);
    m_state.ChanB = shiftChannel(m_state.ChanB, m_state.BrightDelta);
    ScrollBar_R->setValue(m_state.ChanR);
    ScrollBar_G->setValue(m_state.ChanG);
    ScrollBar_B->setValue(m_state.ChanB);
    // Takes back what the bars accepted, which lies within 0..255.
    m_state.ChanR = ScrollBar_R->value();
    m_state.ChanG = ScrollBar_G->value();
    m_state.ChanB = ScrollBar_B->value();
    // The refreshes above may have pulled the slider back: record where it is now.
    showBrightness(TrackBar_bright->value());
    // Covers the case where no bar moved and so none of them started a refresh.
    ColorRefresh();
}

// Changing the notation leaves the channels alone; the refresh only writes ColorCode in the other
// form.
void TzKrapik::RadioButtonHexClick()
{
    m_state.CodeMode = CodeMode::Hex;
    ColorRefresh();
}

void TzKrapik::RadioButtonDecClick()
{
    m_state.CodeMode = CodeMode::Dec;
    ColorRefresh();
}

// Switches editing between the text and the background colour. The target is set first because the
// bar writes below run ColorRefresh, which stores the channels under the current target: with the
// old one still set, the loaded colour would overwrite the colour being left.
void TzKrapik::setEditTarget(Target target)
{
    m_state.EditTarget = target;
    N3->setChecked(target == Text);
    N4->setChecked(target == Background);
    // The whole colour is loaded before any bar moves. If red alone were loaded and its bar
    // written, the nested refresh would store the old target's green and blue in the new target's
    // record and lose the values still to be read.
    if (target == Text) {
        m_state.ChanR = m_state.TextR;
        m_state.ChanG = m_state.TextG;
        m_state.ChanB = m_state.TextB;
    } else {
        m_state.ChanR = m_state.BackR;
        m_state.ChanG = m_state.BackG;
        m_state.ChanB = m_state.BackB;
    }
    ScrollBar_R->setValue(m_state.ChanR);
    ScrollBar_G->setValue(m_state.ChanG);
    ScrollBar_B->setValue(m_state.ChanB);
    // Needed when both colours are equal: then no bar moves, and nothing else would refresh the
    // window for the new target.
    ColorRefresh();
}

void TzKrapik::N3Click() { setEditTarget(Text); }

void TzKrapik::N4Click() { setEditTarget(Background); }

// QLineEdit copies only its selection, so the whole text is selected first. What the field holds
// at that moment is copied, including anything typed there since the last refresh.
void TzKrapik::BitBtn1Click()
{
    ColorCode->selectAll();
    ColorCode->copy();
}

// Works as a switch: F1 shows the about box, or hides it if it is already visible.
void TzKrapik::BitBtn2Click()
{
    if (Form2->isVisible()) {
        Form2->hide();
        return;
    }
    // Placed while still hidden, which also makes the box centre itself once more when its frame
    // appears.
    Form2->centreOnDesktop();
    Form2->show();
}

// close() leads to closeEvent, so the about box is hidden on this path too.
void TzKrapik::BitBtn3Click() { close(); }

void TzKrapik::closeEvent(QCloseEvent *event)
{
    // The about box goes with the main window.
    Form2->hide();
    QWidget::closeEvent(event);
}

void TzKrapik::PanelCopyMouseDown() { PanelCopy->setBevelOuter(TPanel::Bevel::Lowered); }

// The release reaches the panel even with the pointer outside it, so a press that is dragged away
// does not leave it lowered.
void TzKrapik::PanelCopyMouseUp() { PanelCopy->setBevelOuter(TPanel::Bevel::Raised); }

void TzKrapik::PanelCloseMouseDown() { PanelClose->setBevelOuter(TPanel::Bevel::Lowered); }

void TzKrapik::PanelCloseMouseUp() { PanelClose->setBevelOuter(TPanel::Bevel::Raised); }

// Changes the panel around the swatch and the menu mark together. The surround is not part of
// m_state, so no refresh is needed and the edited colours stay as they are.
void TzKrapik::setSurround(QAction *item, const QColor &color)
{
    PanelColorBG->setColor(color);
    item->setChecked(true);
}

void TzKrapik::N1Click() { setSurround(N1, QColor(255, 255, 255)); }

void TzKrapik::N5Click() { setSurround(N5, QColor(128, 128, 128)); }

void TzKrapik::N2Click() { setSurround(N2, QColor(0, 0, 0)); }
