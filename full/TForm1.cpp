#include "TForm1.h"

#include "window/AboutGroup.h"
#include "texts/AboutInfo.h"
#include "window/AdjustmentGroup.h"
#include "clipboard/ClipboardReader.h"
#include "window/CodeRow.h"
#include "color/ColorCode.h"
#include "window/FieldRow.h"
#include "window/FirstInputWatcher.h"
#include "window/IndicatorBlock.h"
#include "window/GroupLook.h"
#include "window/LoupeGroup.h"
#include "pick/Aiming.h"
#include "pick/LoupeZoom.h"
#include "pick/ScreenPick.h"
#include "screen/ScreenReader.h"
#include "pick/TabfColorPicker.h"
#include "clipboard/NonBlockingPaste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>

// Resource initialisation must live outside every namespace.
static void initResources() { Q_INIT_RESOURCE(krapik_pro); }

TForm1::TForm1(QWidget *parent)
    : TForm1(nullptr, parent)
{ }

TForm1::TForm1(ScreenReader *screen, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint)
{
    initResources();
    // The screen pick comes first: the loupe reads the screen through it.
    m_screenPick = new ScreenPick(screen, this);
    cp = m_screenPick->sampler();
    setupUi(this, m_screenPick->reader());
    // One reader for every paste of the window: a new paste replaces a pending one.
    m_clipboardReader = new ClipboardReader(this);
    connectControls();
    nameFields(notation());

    // Until the first activation, watch for input that reaches the window
    // before the activation does (a click that itself activates the window).
    m_firstInputWatcher = new FirstInputWatcher(this, [this] { FormActivate(); });
    qApp->installEventFilter(m_firstInputWatcher);
}

TForm1::~TForm1()
{
    if (m_firstInputWatcher)
        qApp->removeEventFilter(m_firstInputWatcher);
    // No commit may run while the children are being torn down.
    for (CommitLineEdit *edit : {edR, edG, edB, edBr, edCode})
        disconnect(edit, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- connections

void TForm1::connectControls()
{
    connect(cp, &TabfColorPicker::OnTimer, this, &TForm1::cpTimer);

    // Only the user's moves reach these: a program write never notifies.
    connect(sbR, &TrackBar::userMoved, this, &TForm1::sbRChange);
    connect(sbG, &TrackBar::userMoved, this, &TForm1::sbGChange);
    connect(sbB, &TrackBar::userMoved, this, &TForm1::sbBChange);
    connect(sbBr, &TrackBar::userMoved, this, &TForm1::sbBrChange);
    connect(sbBl, &TrackBar::userMoved, this, &TForm1::sbBlChange);
    connect(sbZoom, &TrackBar::userMoved, this, &TForm1::sbZoomChange);

    connect(edR, &CommitLineEdit::committed, this, [this] { ChangeNumber(QLatin1Char('R')); });
    connect(edG, &CommitLineEdit::committed, this, [this] { ChangeNumber(QLatin1Char('G')); });
    connect(edB, &CommitLineEdit::committed, this, [this] { ChangeNumber(QLatin1Char('B')); });
    connect(edBr, &CommitLineEdit::committed, this, &TForm1::ChangeNumberBr);
    connect(edCode, &CommitLineEdit::committed, this, &TForm1::ChangeCode);

    // Every paste into a field (keys, context menu, middle button) reads the
    // clipboard without waiting on its owner.
    for (CommitLineEdit *edit : {edR, edG, edB, edBr, edCode})
        NonBlockingPaste::install(edit, m_clipboardReader);

    // A double click toggles twice: once on its first click, once more on the double click.
    connect(codeRow, &CodeRow::notationClicked, this, &TForm1::lblTypeClick);
    connect(codeRow, &CodeRow::notationDoubleClicked, this, &TForm1::lblTypeDblClick);
    connect(indicatorBlock, &IndicatorBlock::surroundClicked, this, &TForm1::pnlBWClick);
    connect(indicatorBlock, &IndicatorBlock::surroundDoubleClicked, this, &TForm1::pnlBWDblClick);
    connect(indicatorBlock, &IndicatorBlock::frameClicked, this, &TForm1::pnlColorOutsideClick);
    connect(indicatorBlock, &IndicatorBlock::innerReleased, this, &TForm1::pnlColorInsideMouseUp);

    connect(btnCopy, &QToolButton::clicked, this, &TForm1::btnCopyClick);
    connect(btnPaste, &QToolButton::clicked, this, &TForm1::btnPasteClick);
    connect(btnControl, &QToolButton::clicked, this, &TForm1::btnControlClick);
    connect(btnSelect, &QToolButton::clicked, this, &TForm1::btnSelectClick);
    connect(btnLoupe, &QToolButton::clicked, this, &TForm1::btnLoupeClick);
    connect(btnHelp, &QToolButton::clicked, this, &TForm1::btnHelpClick);
    connect(btnAbout, &QToolButton::clicked, this, &TForm1::btnAboutClick);

    connect(csMain, &TColorSpectra::OnColor, this, &TForm1::csMainColor);
    connect(csMain, &TColorSpectra::MouseDown, this, &TForm1::csMainMouseDown);
    connect(csMain, &TColorSpectra::MouseMove, this, &TForm1::csMainMouseMove);
    connect(csMain, &TColorSpectra::MouseUp, this, &TForm1::csMainMouseUp);
    connect(Loupe, &TMagnifier::MouseDown, this, &TForm1::LoupeMouseDown);
    connect(Loupe, &TMagnifier::MouseUp, this, &TForm1::LoupeMouseUp);

    // Where the screen cannot be read live, a pick on a frozen snapshot (or
    // the desktop's own picker) ends with the release's work on its colour.
    connect(m_screenPick, &ScreenPick::frozenShown, this, [this] {
        loupeGroup->hideScreenMessage();
        Loupe->setActive(true);
    });
    connect(m_screenPick, &ScreenPick::picked, this, [this](const QColor &color) {
        loupeGroup->hideScreenMessage();
        takeScreenColor({color.red(), color.green(), color.blue()});
    });
    // A live drag ends in the same work.
    connect(m_screenPick, &ScreenPick::livePicked, this, [this](const QColor &color) {
        takeScreenColor({color.red(), color.green(), color.blue()});
    });
    connect(m_screenPick, &ScreenPick::cancelled, this, &TForm1::screenPickCancelled);
    connect(m_screenPick, &ScreenPick::unavailable, loupeGroup, &LoupeGroup::showScreenMessage);
    connect(m_screenPick, &ScreenPick::waiting, loupeGroup, &LoupeGroup::showScreenMessage);
    connect(m_screenPick, &ScreenPick::zoomStepped, this, &TForm1::zoomBy);

    connect(aboutGroup, &AboutGroup::webAddressClicked, this, &TForm1::Label2Click);
    connect(aboutGroup, &AboutGroup::ideaMailClicked, this, &TForm1::ConnectLabel2Click);
    connect(aboutGroup, &AboutGroup::implementationMailClicked, this, &TForm1::ConnectLabel1Click);

    connect(helpcmd, &QAction::triggered, this, &TForm1::helpcmdExecute);
    connect(controlcmd, &QAction::triggered, this, &TForm1::controlcmdExecute);
    connect(selectioncmd, &QAction::triggered, this, &TForm1::selectioncmdExecute);
    connect(loupecmd, &QAction::triggered, this, &TForm1::loupecmdExecute);
    connect(Action4, &QAction::triggered, this, &TForm1::Action4Execute);
    connect(Action3, &QAction::triggered, this, &TForm1::Action3Execute);
    connect(Action2, &QAction::triggered, this, &TForm1::Action2Execute);
    connect(Action1, &QAction::triggered, this, &TForm1::Action1Execute);
    connect(Action5, &QAction::triggered, this, &TForm1::Action5Execute);
    connect(Action6, &QAction::triggered, this, &TForm1::Action6Execute);
    connect(Action7, &QAction::triggered, this, &TForm1::Action7Execute);
    connect(AboutCmd, &QAction::triggered, this, &TForm1::AboutCmdExecute);
}

bool TForm1::event(QEvent *event)
{
    // The first frame does not need the window's icon, a picture at every size
    // the platform asks for: it comes once that frame is up.
    if (event->type() == QEvent::Paint && windowIcon().isNull() && !m_iconQueued) {
        m_iconQueued = true;
        QMetaObject::invokeMethod(
                this,
                [this] { setWindowIcon(krapik::look::icon(QStringLiteral("krapik-pro.svg"))); },
                Qt::QueuedConnection);
    }
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_activated)
        FormActivate();
    return result;
}

// ---------------------------------------------------------------- helpers

std::array<TForm1::ChannelControls, 3> TForm1::channels() const
{
    return {{{QLatin1Char('R'), sbR, edR, &TForm1::SetR},
             {QLatin1Char('G'), sbG, edG, &TForm1::SetG},
             {QLatin1Char('B'), sbB, edB, &TForm1::SetB}}};
}

std::optional<TForm1::ChannelControls> TForm1::channel(QChar name) const
{
    for (const ChannelControls &controls : channels()) {
        if (controls.name == name)
            return controls;
    }
    return std::nullopt;
}

int TForm1::R() const { return sbR->value(); }
int TForm1::G() const { return sbG->value(); }
int TForm1::B() const { return sbB->value(); }

void TForm1::paintIndicator(int block, quint32 color)
{
    indicatorBlock->paintIndicator(block, krapik::ToQColor(color));
}

// ---------------------------------------------------------------- colour state

quint32 TForm1::BuildColor(int red, int green, int blue)
{
    return krapik::BuildColor(red, green, blue);
}

void TForm1::SetR()
{
    grR->SetFromColor(BuildColor(0, G(), B()));
    grR->SetToColor(BuildColor(255, G(), B()));
}

void TForm1::SetG()
{
    grG->SetFromColor(BuildColor(R(), 0, B()));
    grG->SetToColor(BuildColor(R(), 255, B()));
}

void TForm1::SetB()
{
    grB->SetFromColor(BuildColor(R(), G(), 0));
    grB->SetToColor(BuildColor(R(), G(), 255));
}

void TForm1::Change(QChar channel)
{
    const std::optional<ChannelControls> changed = TForm1::channel(channel);
    if (!changed)
        return;
    // The other two gradients follow the new value.
    for (const ChannelControls &other : channels()) {
        if (other.name != channel)
            (this->*other.setGradient)();
    }
    changed->field->setText(SetEdText(changed->track->value()));
    SetColor();
    SetBr();
}

void TForm1::sbRChange()
{
    if (TracksLive)
        Change(QLatin1Char('R'));
}

void TForm1::sbGChange()
{
    if (TracksLive)
        Change(QLatin1Char('G'));
}

void TForm1::sbBChange()
{
    if (TracksLive)
        Change(QLatin1Char('B'));
}

void TForm1::SetColor()
{
    edCode->setText(krapik::CodeText(R(), G(), B(), notation()));
    paintIndicator(CurBlock, BuildColor(R(), G(), B()));
}

void TForm1::SetBr()
{
    MinChannel = std::min({R(), G(), B()});
    MaxChannel = std::max({R(), G(), B()});
    sbBrTag = 0;
    sbBr->setBounds(-MinChannel, 255 - MaxChannel);
    sbBr->setPosition(0);
    edBr->setText(QString::number(sbBr->value()));
    grBr->SetFromColor(BuildColor(R() - MinChannel, G() - MinChannel, B() - MinChannel));
    grBr->SetToColor(
            BuildColor(R() + 255 - MaxChannel, G() + 255 - MaxChannel, B() + 255 - MaxChannel));
}

void TForm1::SetGradients()
{
    SetR();
    SetG();
    SetB();
}

// Everything shown from the track bars after they took a new colour: the
// gradients, the code and the current indicator, the brightness recentred.
void TForm1::RefreshFromTracks()
{
    SetGradients();
    SetColor();
    SetBr();
}

void TForm1::applyBrightnessStep()
{
    const int step = sbBr->value() - sbBrTag;
    TracksLive = false;
    sbR->setPosition(R() + step);
    sbG->setPosition(G() + step);
    sbB->setPosition(B() + step);
    TracksLive = true;
    SetAllText();
    SetGradients();
    SetColor();
    sbBrTag = sbBr->value();
}

void TForm1::sbBrChange()
{
    edBr->setText(QString::number(sbBr->value()));
    applyBrightnessStep();
}

void TForm1::SetPosition(int red, int green, int blue)
{
    TracksLive = false;
    sbR->setPosition(red);
    sbG->setPosition(green);
    sbB->setPosition(blue);
    SetAllText();
    TracksLive = true;
}

void TForm1::SetCurBlock(int block)
{
    if (block < Indicator::Frame || block > Indicator::Text)
        return;
    BlockR[CurBlock] = R();
    BlockG[CurBlock] = G();
    BlockB[CurBlock] = B();
    CurBlock = block;
    SetPosition(BlockR[block], BlockG[block], BlockB[block]);
    RefreshFromTracks();
}

void TForm1::FormActivate()
{
    m_activated = true;
    if (m_firstInputWatcher) {
        qApp->removeEventFilter(m_firstInputWatcher);
        m_firstInputWatcher->deleteLater();
        m_firstInputWatcher = nullptr;
    }
    pnlSelect->move(107, 29);
    pnlLoupe->move(107, 29);
    pnlZoom->move(320, 131);
    CurBlock = Indicator::Frame;
    BlockR[Indicator::Frame] = BlockG[Indicator::Frame] = BlockB[Indicator::Frame] = 125;
    BlockR[Indicator::Background] = BlockG[Indicator::Background] = BlockB[Indicator::Background]
            = 255;
    BlockR[Indicator::Text] = BlockG[Indicator::Text] = BlockB[Indicator::Text] = 0;
    TracksLive = true;
    CodeIsHex = true;
}

// ---------------------------------------------------------------- notation and entry

krapik::Notation TForm1::notation() const
{
    return CodeIsHex ? krapik::Notation::Hex : krapik::Notation::Dec;
}

QString TForm1::SetEdText(int value) const { return krapik::ChannelText(value, notation()); }

void TForm1::SetAllText()
{
    edR->setText(SetEdText(R()));
    edG->setText(SetEdText(G()));
    edB->setText(SetEdText(B()));
    edCode->setText(krapik::CodeText(R(), G(), B(), notation()));
}

void TForm1::lblTypeClick()
{
    CodeIsHex = !CodeIsHex;
    for (FieldRow *row : {redRow, greenRow, blueRow})
        row->setChannelNotation(notation());
    codeRow->showNotation(notation());
    nameFields(notation());
    SetAllText();
}

void TForm1::lblTypeDblClick() { lblTypeClick(); }

void TForm1::ChangeNumber(QChar channel)
{
    const std::optional<ChannelControls> controls = TForm1::channel(channel);
    if (!controls)
        return;
    TrackBar *slider = controls->track;
    const int current = slider->value();
    const QString text = krapik::TrimField(controls->field->text());
    const QString value = krapik::Convert(text, current, notation());
    slider->setPosition(krapik::ReadClamped(value, 0, 255, current));
    Change(channel);
}

void TForm1::ChangeNumberBr()
{
    const int position = sbBr->value();
    const QString text = krapik::TrimField(edBr->text());
    const qint64 entry = krapik::ConvertOther(text, position).toLongLong();
    const qint64 wanted = entry + position - sbBrTag;
    sbBr->setPosition(int(std::clamp<qint64>(wanted, sbBr->minimum(), sbBr->maximum())));
    edBr->setText(QString::number(sbBr->value()));
    applyBrightnessStep();
}

void TForm1::ChangeCode()
{
    const krapik::Channels current{R(), G(), B()};
    const QString currentCode = krapik::CodeText(current, notation());
    const QString code = krapik::ConvertCode(edCode->text(), currentCode, notation());
    const krapik::Channels next = krapik::ParseCode(code, notation(), current);
    TracksLive = false;
    sbR->setPosition(next.r);
    sbG->setPosition(next.g);
    sbB->setPosition(next.b);
    TracksLive = true;
    SetAllText();
    RefreshFromTracks();
}

void TForm1::btnCopyClick()
{
    edCode->selectAll();
    QGuiApplication::clipboard()->setText(edCode->selectedText());
}

void TForm1::btnPasteClick()
{
    // The clipboard's owner answers when it will: the code is applied when the
    // answer comes. With no text (a picture, a refusal, no answer in time) the
    // field is selected and committed all the same, as the button always does,
    // but nothing is pasted over it.
    m_clipboardReader->read(QClipboard::Clipboard, [this](const std::optional<QString> &text) {
        edCode->selectAll();
        if (text)
            edCode->insert(*text); // as typing: maximum length, capitals, first line only
        ChangeCode();
    });
}

// ---------------------------------------------------------------- indicator choice

void TForm1::pnlColorOutsideClick()
{
    if (CurBlock != Indicator::Frame)
        SetCurBlock(Indicator::Frame);
}

void TForm1::pnlColorInsideMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        SetCurBlock(Indicator::Background);
    else if (button == Qt::RightButton)
        SetCurBlock(Indicator::Text);
}

// ---------------------------------------------------------------- modes

void TForm1::showGroup(QWidget *panel, bool value)
{
    // Focus inside a group being hidden goes to the window itself, not on to
    // the next field: keys typed after a mode switch must not edit a field the
    // user did not choose (or one that lies covered).
    if (!value && panel->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    panel->setVisible(value);
}

void TForm1::Control(bool value)
{
    showGroup(pnlControl, value);
    showGroup(pnlBr, value);
}

void TForm1::Select(bool value) { showGroup(pnlSelect, value); }

void TForm1::Loupes(bool value)
{
    showGroup(pnlLoupe, value);
    showGroup(pnlZoom, value);
}

void TForm1::Help(bool value) { showGroup(pnlHelp, value); }

void TForm1::Info(bool value)
{
    if (value)
        aboutGroup->fitTexts();
    showGroup(pnlBorderInfo, value);
}

// Shows one mode's group and hides the four others; nothing happens when that
// mode is on already. Returns whether the mode changed.
bool TForm1::enterMode(QWidget *mainPanel, void (TForm1::*group)(bool))
{
    if (!mainPanel->isHidden())
        return false;
    for (auto other :
         {&TForm1::Info, &TForm1::Help, &TForm1::Select, &TForm1::Loupes, &TForm1::Control}) {
        if (other != group)
            (this->*other)(false);
    }
    (this->*group)(true);
    return true;
}

void TForm1::btnControlClick() { enterMode(pnlControl, &TForm1::Control); }

void TForm1::btnSelectClick() { enterMode(pnlSelect, &TForm1::Select); }

void TForm1::btnLoupeClick()
{
    if (enterMode(pnlLoupe, &TForm1::Loupes))
        showLoupeHint();
}

void TForm1::showLoupeHint()
{
    // Where the screen cannot be read live the idle loupe is a black box: it
    // says what a click on it does, until the user first clicks it.
    if (!m_loupeClicked && !m_screenPick->liveScreen())
        loupeGroup->showScreenMessage(
                tr("Щёлкните здесь, чтобы взять цвет с любого места экрана."));
}

void TForm1::btnHelpClick()
{
    pnlHelp->move(5, 29);
    // The keys scroll the help text.
    if (enterMode(pnlHelp, &TForm1::Help))
        Memo1->setFocus(Qt::OtherFocusReason);
}

void TForm1::btnAboutClick()
{
    pnlBorderInfo->move(5, 29);
    enterMode(pnlBorderInfo, &TForm1::Info); // the focus stays where it is
}

// ---------------------------------------------------------------- surround

void TForm1::pnlBWClick() { indicatorBlock->setSurroundBlack(!indicatorBlock->surroundIsBlack()); }

void TForm1::pnlBWDblClick() { pnlBWClick(); }

// ---------------------------------------------------------------- links

// The desktop's answer is ignored: a failed hand-off reports nothing and changes nothing.
void TForm1::ConnectLabel2Click() { AboutInfo::openLink(AboutInfo::Link::IdeaMail); }
void TForm1::ConnectLabel1Click() { AboutInfo::openLink(AboutInfo::Link::ImplementationMail); }
void TForm1::Label2Click() { AboutInfo::openLink(AboutInfo::Link::WebPage); }

// ---------------------------------------------------------------- keyboard commands

void TForm1::helpcmdExecute() { btnHelpClick(); }
void TForm1::controlcmdExecute() { btnControlClick(); }
void TForm1::selectioncmdExecute() { btnSelectClick(); }
void TForm1::loupecmdExecute() { btnLoupeClick(); }
void TForm1::Action1Execute() { pnlBWClick(); }
void TForm1::Action2Execute() { pnlColorOutsideClick(); }
void TForm1::Action3Execute() { SetCurBlock(Indicator::Background); }
void TForm1::Action4Execute() { SetCurBlock(Indicator::Text); }
void TForm1::Action5Execute() { btnCopyClick(); }
void TForm1::Action6Execute() { btnPasteClick(); }
void TForm1::Action7Execute() { lblTypeClick(); }
void TForm1::AboutCmdExecute() { btnAboutClick(); }

// ---------------------------------------------------------------- picking

void TForm1::ColorSelect(int red, int green, int blue)
{
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    edR->setText(SetEdText(red));
    edG->setText(SetEdText(green));
    edB->setText(SetEdText(blue));
    edCode->setText(krapik::CodeText(red, green, blue, notation()));
    paintIndicator(CurBlock, BuildColor(red, green, blue));
}

void TForm1::csMainColor(QObject *, quint32, quint16 red, quint16 green, quint16 blue)
{
    if (!PaletteDragging || !m_paletteMoveTakes)
        return;
    ColorSelect(red, green, blue);
    SetPosition(std::min<int>(red, 255), std::min<int>(green, 255), std::min<int>(blue, 255));
}

void TForm1::csMainMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    PaletteDragging = true;
    m_paletteMoveTakes = true;
}

void TForm1::csMainMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y)
{
    // A move with no button held never takes a colour; the right and middle
    // buttons take nothing beyond the palette's edge, only the left one keeps
    // taking there (it holds the mouse and the palette reports white).
    if (buttons & Qt::LeftButton)
        m_paletteMoveTakes = true;
    else if (buttons & (Qt::RightButton | Qt::MiddleButton))
        m_paletteMoveTakes = csMain->rect().contains(x, y);
    else
        m_paletteMoveTakes = false;
}

void TForm1::csMainMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // Every release ends the drag, wherever it happens.
    PaletteDragging = false;
    m_paletteMoveTakes = false;
    SetBr();
    SetGradients();
}

void TForm1::LoupeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button != Qt::LeftButton)
        return;
    // Where the screen cannot be read live, the click's release starts a
    // pick on a frozen snapshot instead.
    if (!m_screenPick->startLive(this))
        return;
    Loupe->setActive(true);
}

void TForm1::cpTimer(QObject *)
{
    const quint32 color = cp->ColorUnderCursor();
    const krapik::Channels sample = krapik::ChannelsOf(color);
    ColorSelect(sample.r, sample.g, sample.b);
    loupeGroup->showCrosshair(krapik::inverseColor(color));
}

void TForm1::LoupeMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button != Qt::LeftButton)
        return;
    // The screen pick ends a live drag or withdraws an open frozen pick;
    // otherwise, where the screen cannot be read live, the click starts a
    // frozen pick.
    if (m_screenPick->release())
        return;
    m_loupeClicked = true;
    loupeGroup->hideScreenMessage();
    // The pick ends later, in picked, cancelled or unavailable.
    m_screenPick->startFrozen(Loupe->ZoomLevel());
}

// The release's work: one reading goes to the track bars, and the fields, the
// code and the indicator show that same colour, so that what is copied is
// always the colour the track bars hold.
void TForm1::takeScreenColor(krapik::Channels sample)
{
    Loupe->setActive(false);
    SetPosition(sample.r, sample.g, sample.b);
    SetColor();
    SetBr();
    SetGradients();
    loupeGroup->hideCrosshair();
}

// Nothing changes: the previews of the ticks give way to the held colour.
void TForm1::screenPickCancelled()
{
    loupeGroup->hideScreenMessage();
    Loupe->setActive(false);
    loupeGroup->hideCrosshair();
    ColorSelect(R(), G(), B());
}

void TForm1::sbBlChange() { csMain->setBlend(float(sbBl->value()) / 254.0f); }

void TForm1::sbZoomChange()
{
    Loupe->setZoomLevel(krapik::zoom::zoomLevelAt(sbZoom->value()));
    edZoom->setText(QString::number(sbZoom->value()));
    // The lens on a frozen picture shows what the loupe shows.
    m_screenPick->setZoomLevel(Loupe->ZoomLevel());
}

// The wheel over a frozen picture moves the zoom track bar by its notches,
// within its range, as a drag of the bar would.
void TForm1::zoomBy(int steps)
{
    const int position = std::clamp(sbZoom->value() + steps, sbZoom->minimum(), sbZoom->maximum());
    if (position == sbZoom->value())
        return;
    sbZoom->setPosition(position);
    sbZoomChange();
}
