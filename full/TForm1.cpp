#include "TForm1.h"

#include "ColorCode.h"
#include "TEsGradient.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <functional>

namespace {

// Fonts that stand in for the classic Windows faces.
constexpr auto SansFace = "Liberation Sans";  // "MS Sans Serif", "Arial"
constexpr auto SerifFace = "Liberation Serif"; // "Times New Roman"

QFont pixelFont(const char *family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Every letter typed or pasted into a field becomes a capital. The fields hold
// one line: of a pasted text only what comes before its first line break is
// kept (the cursor stands right after the inserted text when this runs).
class FieldValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
        pos = std::clamp(pos, 0, int(input.size()));
        const qsizetype first = input.indexOf(lineBreak);
        if (first >= 0) {
            const qsizetype insertedEnd = std::max<qsizetype>(pos, first);
            input = input.left(first) + input.mid(insertedEnd).remove(lineBreak);
            pos = int(first);
        }
        input = input.toUpper();
        pos = std::clamp(pos, 0, int(input.size()));
        return Acceptable;
    }
};

// Sees the user's first input to a window before the window itself does.
class FirstInputWatcher : public QObject
{
public:
    FirstInputWatcher(QWidget *window, std::function<void()> onInput)
        : QObject(window)
        , m_window(window)
        , m_onInput(std::move(onInput))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == m_window)
                m_onInput();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_onInput;
};

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

constexpr int ChannelFieldMaxHex = 3; // decimal channel fields while the code is HEX
constexpr int ChannelFieldMaxDec = 2;
constexpr int CodeFieldMaxHex = 6;
constexpr int CodeFieldMaxDec = 11;

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Крапик"));
    setFont(pixelFont(SansFace, 11));
    setFixedSize(369, 166);
    move(237, 203);

    // Stacking follows creation: later groups lie above earlier ones.
    buildAdjustmentGroup();
    buildIndicatorBlock();
    buildFieldRows();
    buildToolBar();
    buildCodeRow();
    buildActions();
    setFocusOrder();
    sbR->setFocus();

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
    for (QObject *o : {static_cast<QObject *>(edR), static_cast<QObject *>(edG), static_cast<QObject *>(edB),
                       static_cast<QObject *>(edBr), static_cast<QObject *>(edCode)})
        o->removeEventFilter(this);
}

// ---------------------------------------------------------------- construction

QFrame *TForm1::makeFramePanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

QSlider *TForm1::makeTrackBar(QWidget *parent, const QString &name, int top, int min, int max, int position)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setGeometry(0, top, 210, 17);
    slider->setRange(min, max);
    slider->setSingleStep(1);
    slider->setPageStep(16);
    slider->setValue(position);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

TEsGradient *TForm1::makeGradient(QWidget *parent, const QString &name, const QRect &geometry, int bands)
{
    auto *gradient = new TEsGradient(parent);
    gradient->setObjectName(name);
    gradient->setGeometry(geometry);
    gradient->SetColorBands(bands);
    return gradient;
}

QLineEdit *TForm1::makeField(QWidget *parent, const QString &name, const QRect &geometry, int maxLength,
                             const QString &text)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFrame(false);
    edit->setTextMargins(0, 0, 0, 0);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::white);
    edit->setPalette(p);
    edit->setValidator(new FieldValidator(edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setText(text);
    edit->installEventFilter(this);
    return edit;
}

QFrame *TForm1::makeFieldRow(const QString &name, int top, const QString &shapeName, const QColor &fill)
{
    QFrame *row = makeFramePanel(this, name, QRect(320, top, 44, 18));
    setBackground(row, Qt::white);
    auto *shape = new QFrame(row);
    shape->setObjectName(shapeName);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setGeometry(3, 4, 10, 10);
    QPalette p = shape->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(p);
    setBackground(shape, fill);
    return row;
}

void TForm1::buildAdjustmentGroup()
{
    pnlControl = new QWidget(this);
    pnlControl->setObjectName(QStringLiteral("pnlControl"));
    pnlControl->setGeometry(107, 29, 210, 140);

    sbR = makeTrackBar(pnlControl, QStringLiteral("sbR"), 0, 0, 255, 125);
    sbG = makeTrackBar(pnlControl, QStringLiteral("sbG"), 34, 0, 255, 125);
    sbB = makeTrackBar(pnlControl, QStringLiteral("sbB"), 68, 0, 255, 125);
    sbBr = makeTrackBar(pnlControl, QStringLiteral("sbBr"), 102, -125, 130, 0);

    pnlBorderR = makeFramePanel(pnlControl, QStringLiteral("pnlBorderR"), QRect(8, 18, 195, 13));
    grR = makeGradient(pnlBorderR, QStringLiteral("grR"), QRect(1, 1, 192, 10), 86);
    pnlBorderG = makeFramePanel(pnlControl, QStringLiteral("pnlBorderG"), QRect(8, 52, 195, 13));
    grG = makeGradient(pnlBorderG, QStringLiteral("grG"), QRect(1, 1, 192, 10), 86);
    pnlBorderB = makeFramePanel(pnlControl, QStringLiteral("pnlBorderB"), QRect(8, 86, 195, 13));
    grB = makeGradient(pnlBorderB, QStringLiteral("grB"), QRect(1, 1, 192, 10), 86);
    pnlBorderBr = makeFramePanel(pnlControl, QStringLiteral("pnlBorderBr"), QRect(8, 120, 195, 12));
    grBr = makeGradient(pnlBorderBr, QStringLiteral("grBr"), QRect(1, 1, 192, 9), 86);

    grR->SetFromColor(BuildColor(0, 125, 125));
    grR->SetToColor(BuildColor(255, 125, 125));
    grG->SetFromColor(BuildColor(125, 0, 125));
    grG->SetToColor(BuildColor(125, 255, 125));
    grB->SetFromColor(BuildColor(125, 125, 0));
    grB->SetToColor(BuildColor(125, 125, 255));
    grBr->SetFromColor(BuildColor(0, 0, 0));
    grBr->SetToColor(BuildColor(255, 255, 255));

    // Only the user's moves reach these: every program write is signal-blocked.
    connect(sbR, &QSlider::valueChanged, this, &TForm1::sbRChange);
    connect(sbG, &QSlider::valueChanged, this, &TForm1::sbGChange);
    connect(sbB, &QSlider::valueChanged, this, &TForm1::sbBChange);
    connect(sbBr, &QSlider::valueChanged, this, &TForm1::sbBrChange);
}

void TForm1::buildIndicatorBlock()
{
    pnlBorderColor = makeFramePanel(this, QStringLiteral("pnlBorderColor"), QRect(5, 29, 99, 99));

    pnlBW = new QWidget(pnlBorderColor);
    pnlBW->setObjectName(QStringLiteral("pnlBW"));
    pnlBW->setGeometry(1, 1, 96, 96);
    setBackground(pnlBW, Qt::white);

    pnlColorOutside = new QWidget(pnlBW);
    pnlColorOutside->setObjectName(QStringLiteral("pnlColorOutside"));
    pnlColorOutside->setGeometry(15, 15, 66, 66);
    setBackground(pnlColorOutside, QColor(125, 125, 125));
    pnlColorOutside->installEventFilter(this);

    pnlColorInside = new QLabel(QStringLiteral("A"), pnlColorOutside);
    pnlColorInside->setObjectName(QStringLiteral("pnlColorInside"));
    pnlColorInside->setGeometry(15, 15, 36, 36);
    pnlColorInside->setAlignment(Qt::AlignCenter);
    pnlColorInside->setFont(pixelFont(SerifFace, 32, true));
    setBackground(pnlColorInside, Qt::white);
    QPalette p = pnlColorInside->palette();
    p.setColor(QPalette::WindowText, TEsGradient::toQColor(BuildColor(0, 0, 0)));
    pnlColorInside->setPalette(p);
    pnlColorInside->installEventFilter(this);
}

void TForm1::buildFieldRows()
{
    // Same stacking as the classic layout: red, blue, brightness, green.
    pnlR = makeFieldRow(QStringLiteral("pnlR"), 29, QStringLiteral("Shape6"), QColor(255, 0, 0));
    Shape6 = pnlR->findChild<QFrame *>(QStringLiteral("Shape6"));
    edR = makeField(pnlR, QStringLiteral("edR"), QRect(18, 2, 24, 14), ChannelFieldMaxHex, QStringLiteral("125"));
    edR->setFont(pixelFont(SansFace, 11));

    pnlB = makeFieldRow(QStringLiteral("pnlB"), 97, QStringLiteral("Shape8"), QColor(0, 0, 255));
    Shape8 = pnlB->findChild<QFrame *>(QStringLiteral("Shape8"));
    edB = makeField(pnlB, QStringLiteral("edB"), QRect(18, 2, 24, 14), ChannelFieldMaxHex, QStringLiteral("125"));
    edB->setFont(pixelFont(SansFace, 11));

    pnlBr = makeFieldRow(QStringLiteral("pnlBr"), 131, QStringLiteral("Shape9"), QColor(255, 0, 0));
    Shape9 = pnlBr->findChild<QFrame *>(QStringLiteral("Shape9"));
    EsGradient1 = makeGradient(pnlBr, QStringLiteral("EsGradient1"), QRect(4, 5, 8, 8), 8);
    EsGradient1->SetFromColor(BuildColor(0, 0, 0));
    EsGradient1->SetToColor(BuildColor(255, 255, 255));
    edBr = makeField(pnlBr, QStringLiteral("edBr"), QRect(18, 2, 24, 14), 0, QStringLiteral("0"));

    pnlG = makeFieldRow(QStringLiteral("pnlG"), 63, QStringLiteral("Shape7"), QColor(0, 255, 0));
    Shape7 = pnlG->findChild<QFrame *>(QStringLiteral("Shape7"));
    edG = makeField(pnlG, QStringLiteral("edG"), QRect(18, 2, 24, 14), ChannelFieldMaxHex, QStringLiteral("125"));
    edG->setFont(pixelFont(SansFace, 11));

    connect(edR, &QLineEdit::returnPressed, this, [this] { ChangeNumber(QLatin1Char('R')); });
    connect(edG, &QLineEdit::returnPressed, this, [this] { ChangeNumber(QLatin1Char('G')); });
    connect(edB, &QLineEdit::returnPressed, this, [this] { ChangeNumber(QLatin1Char('B')); });
    connect(edBr, &QLineEdit::returnPressed, this, &TForm1::ChangeNumberBr);
}

void TForm1::buildCodeRow()
{
    pnlCode = makeFramePanel(this, QStringLiteral("pnlCode"), QRect(5, 131, 99, 18));
    setBackground(pnlCode, Qt::white);

    lblType = new QLabel(tr("HEX"), pnlCode);
    lblType->setObjectName(QStringLiteral("lblType"));
    // Wide enough for "HEX" and "DEC" in the substitute font (the classic 20 clips the last letter).
    lblType->setGeometry(5, 2, 26, 14);
    lblType->setFont(pixelFont(SansFace, 11));
    lblType->setCursor(Qt::PointingHandCursor);
    setBackground(lblType, Qt::white);
    lblType->installEventFilter(this);

    edCode = makeField(pnlCode, QStringLiteral("edCode"), QRect(32, 2, 60, 14), CodeFieldMaxHex,
                       QStringLiteral("7D7D7D"));
    edCode->setFont(pixelFont(SansFace, 11));
    connect(edCode, &QLineEdit::returnPressed, this, &TForm1::ChangeCode);
}

QToolButton *TForm1::makeToolButton(const QString &name, int left, const QString &hint)
{
    auto *button = new QToolButton(tbMain);
    button->setObjectName(name);
    button->setGeometry(left, 1, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // copying must see the field as it is being edited
    button->setToolTip(hint);
    button->setIconSize(QSize(16, 16));
    return button;
}

void TForm1::buildToolBar()
{
    tbMain = new QWidget(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setGeometry(0, 0, 369, 24);

    btnCopy = makeToolButton(QStringLiteral("btnCopy"), 5, tr("Копировать код в буфер"));
    btnPaste = makeToolButton(QStringLiteral("btnPaste"), 28, tr("Вставить код из буфера"));
    connect(btnCopy, &QToolButton::clicked, this, &TForm1::btnCopyClick);
    connect(btnPaste, &QToolButton::clicked, this, &TForm1::btnPasteClick);
}

QAction *TForm1::makeAction(const QString &name, const QKeySequence &key)
{
    auto *action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

void TForm1::buildActions()
{
    Action4 = makeAction(QStringLiteral("Action4"), QKeySequence(Qt::Key_F5));
    Action3 = makeAction(QStringLiteral("Action3"), QKeySequence(Qt::Key_F6));
    Action2 = makeAction(QStringLiteral("Action2"), QKeySequence(Qt::Key_F7));
    Action5 = makeAction(QStringLiteral("Action5"), QKeySequence(Qt::Key_F9));
    Action6 = makeAction(QStringLiteral("Action6"), QKeySequence(Qt::Key_F10));
    connect(Action4, &QAction::triggered, this, &TForm1::Action4Execute);
    connect(Action3, &QAction::triggered, this, &TForm1::Action3Execute);
    connect(Action2, &QAction::triggered, this, &TForm1::Action2Execute);
    connect(Action5, &QAction::triggered, this, &TForm1::Action5Execute);
    connect(Action6, &QAction::triggered, this, &TForm1::Action6Execute);
}

void TForm1::setFocusOrder()
{
    const QList<QWidget *> chain{sbR, sbG, sbB, sbBr, edR, edG, edB, edBr, edCode};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

// ---------------------------------------------------------------- events

bool TForm1::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_activated)
        FormActivate();
    return result;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Losing the focus to a popup menu or to another program is not leaving the field.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == edR)
                ChangeNumber(QLatin1Char('R'));
            else if (watched == edG)
                ChangeNumber(QLatin1Char('G'));
            else if (watched == edB)
                ChangeNumber(QLatin1Char('B'));
            else if (watched == edBr)
                ChangeNumberBr();
            else if (watched == edCode)
                ChangeCode();
        }
        return false;
    }

    const auto type = event->type();
    const bool mouseButton = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
        || type == QEvent::MouseButtonDblClick;
    if (!mouseButton)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    const bool inside = widget->rect().contains(mouse->position().toPoint());

    if (watched == lblType) {
        // A double click arrives as press, release, double click, release: the
        // first release clicks once and the double click toggles once more.
        if (mouse->button() == Qt::LeftButton) {
            if (type == QEvent::MouseButtonPress) {
                m_lblTypePressed = true;
            } else if (type == QEvent::MouseButtonDblClick) {
                m_lblTypePressed = false;
                lblTypeDblClick();
            } else {
                const bool click = m_lblTypePressed && inside;
                m_lblTypePressed = false;
                if (click)
                    lblTypeClick();
            }
        }
        return true;
    }
    if (watched == pnlColorOutside) {
        // Buttons on the frame ring never reach the surround underneath.
        if (mouse->button() == Qt::LeftButton) {
            if (type == QEvent::MouseButtonPress) {
                m_outsidePressed = true;
            } else if (type == QEvent::MouseButtonDblClick) {
                m_outsidePressed = false;
            } else {
                const bool click = m_outsidePressed && inside;
                m_outsidePressed = false;
                if (click)
                    pnlColorOutsideClick();
            }
        }
        return true;
    }
    if (watched == pnlColorInside) {
        // The left button holds the mouse until its release; the others count
        // only when released over the square.
        if (type == QEvent::MouseButtonRelease && (mouse->button() == Qt::LeftButton || inside))
            pnlColorInsideMouseUp(mouse->button());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- helpers

QSlider *TForm1::track(QChar channel) const
{
    switch (channel.unicode()) {
    case 'R':
        return sbR;
    case 'G':
        return sbG;
    default:
        return sbB;
    }
}

QLineEdit *TForm1::field(QChar channel) const
{
    switch (channel.unicode()) {
    case 'R':
        return edR;
    case 'G':
        return edG;
    default:
        return edB;
    }
}

int TForm1::R() const { return sbR->value(); }
int TForm1::G() const { return sbG->value(); }
int TForm1::B() const { return sbB->value(); }

void TForm1::setTrack(QSlider *slider, int value)
{
    // The program's own moves never run the change handlers.
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

void TForm1::paintIndicator(int block, quint32 color)
{
    const QColor qcolor = TEsGradient::toQColor(color);
    QWidget *target = block == 1 ? pnlColorOutside : pnlColorInside;
    QPalette p = target->palette();
    switch (block) {
    case 1:
    case 2:
        p.setColor(QPalette::Window, qcolor);
        break;
    case 3:
        p.setColor(QPalette::WindowText, qcolor);
        break;
    default:
        return;
    }
    target->setPalette(p);
}

// ---------------------------------------------------------------- colour state

quint32 TForm1::BuildColor(int red, int green, int blue) { return krapik::BuildColor(red, green, blue); }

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
    switch (channel.unicode()) {
    case 'R':
        SetG();
        SetB();
        edR->setText(SetEdText(R()));
        break;
    case 'G':
        SetR();
        SetB();
        edG->setText(SetEdText(G()));
        break;
    case 'B':
        SetR();
        SetG();
        edB->setText(SetEdText(B()));
        break;
    default:
        return;
    }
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
    edCode->setText(krapik::CodeText(R(), G(), B(), CodeIsHex));
    paintIndicator(CurBlock, BuildColor(R(), G(), B()));
}

void TForm1::SetBr()
{
    MinChannel = std::min({R(), G(), B()});
    MaxChannel = std::max({R(), G(), B()});
    sbBrTag = 0;
    {
        const QSignalBlocker blocker(sbBr);
        sbBr->setMinimum(-MinChannel);
        sbBr->setMaximum(255 - MaxChannel);
        sbBr->setValue(0);
    }
    edBr->setText(QString::number(sbBr->value()));
    grBr->SetFromColor(BuildColor(R() - MinChannel, G() - MinChannel, B() - MinChannel));
    grBr->SetToColor(BuildColor(R() + 255 - MaxChannel, G() + 255 - MaxChannel, B() + 255 - MaxChannel));
}

void TForm1::applyBrightnessStep()
{
    const int step = sbBr->value() - sbBrTag;
    TracksLive = false;
    setTrack(sbR, R() + step);
    setTrack(sbG, G() + step);
    setTrack(sbB, B() + step);
    TracksLive = true;
    SetAllText();
    SetR();
    SetG();
    SetB();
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
    setTrack(sbR, red);
    setTrack(sbG, green);
    setTrack(sbB, blue);
    SetAllText();
    TracksLive = true;
}

void TForm1::SetCurBlock(int block)
{
    if (block < 1 || block > 3)
        return;
    BlockR[CurBlock] = R();
    BlockG[CurBlock] = G();
    BlockB[CurBlock] = B();
    CurBlock = block;
    SetPosition(BlockR[block], BlockG[block], BlockB[block]);
    SetR();
    SetG();
    SetB();
    SetColor();
    SetBr();
}

void TForm1::FormActivate()
{
    m_activated = true;
    if (m_firstInputWatcher) {
        qApp->removeEventFilter(m_firstInputWatcher);
        m_firstInputWatcher->deleteLater();
        m_firstInputWatcher = nullptr;
    }
    // The palette and loupe groups, once present, are placed here before the state is set.
    CurBlock = 1;
    BlockR[1] = BlockG[1] = BlockB[1] = 125;
    BlockR[2] = BlockG[2] = BlockB[2] = 255;
    BlockR[3] = BlockG[3] = BlockB[3] = 0;
    TracksLive = true;
    CodeIsHex = true;
}

// ---------------------------------------------------------------- notation and entry

QString TForm1::SetEdText(int value) const { return krapik::ChannelText(value, CodeIsHex); }

void TForm1::SetAllText()
{
    edR->setText(SetEdText(R()));
    edG->setText(SetEdText(G()));
    edB->setText(SetEdText(B()));
    edCode->setText(krapik::CodeText(R(), G(), B(), CodeIsHex));
}

void TForm1::setChannelMaxLength(int length)
{
    edR->setMaxLength(length);
    edG->setMaxLength(length);
    edB->setMaxLength(length);
}

void TForm1::lblTypeClick()
{
    if (CodeIsHex) {
        lblType->setText(tr("DEC"));
        CodeIsHex = false;
        setChannelMaxLength(ChannelFieldMaxDec);
        edCode->setMaxLength(CodeFieldMaxDec);
    } else {
        lblType->setText(tr("HEX"));
        CodeIsHex = true;
        setChannelMaxLength(ChannelFieldMaxHex);
        edCode->setMaxLength(CodeFieldMaxHex);
    }
    SetAllText();
}

void TForm1::lblTypeDblClick() { lblTypeClick(); }

void TForm1::ChangeNumber(QChar channel)
{
    QSlider *slider = track(channel);
    const int current = slider->value();
    const QString text = krapik::TrimField(field(channel)->text());
    const QString value = krapik::Convert(text, current, CodeIsHex);
    setTrack(slider, krapik::ReadClamped(value, 0, 255, current));
    Change(channel);
}

void TForm1::ChangeNumberBr()
{
    const int position = sbBr->value();
    const QString text = krapik::TrimField(edBr->text());
    const qint64 entry = krapik::ConvertOther(text, position).toLongLong();
    const qint64 wanted = entry + position - sbBrTag;
    setTrack(sbBr, int(std::clamp<qint64>(wanted, sbBr->minimum(), sbBr->maximum())));
    edBr->setText(QString::number(sbBr->value()));
    applyBrightnessStep();
}

void TForm1::ChangeCode()
{
    const krapik::Channels current{R(), G(), B()};
    const QString currentCode = krapik::CodeText(current, CodeIsHex);
    const QString code = krapik::ConvertCode(edCode->text(), currentCode, CodeIsHex);
    const krapik::Channels next = krapik::ParseCode(code, CodeIsHex, current);
    TracksLive = false;
    setTrack(sbR, next.r);
    setTrack(sbG, next.g);
    setTrack(sbB, next.b);
    TracksLive = true;
    SetAllText();
    SetR();
    SetG();
    SetB();
    SetColor();
    SetBr();
}

void TForm1::btnCopyClick()
{
    edCode->selectAll();
    QGuiApplication::clipboard()->setText(edCode->selectedText());
}

void TForm1::btnPasteClick()
{
    edCode->selectAll();
    edCode->paste(); // as typing: maximum length, capitals, first line only
    ChangeCode();
}

// ---------------------------------------------------------------- indicator choice

void TForm1::pnlColorOutsideClick()
{
    if (CurBlock != 1)
        SetCurBlock(1);
}

void TForm1::pnlColorInsideMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        SetCurBlock(2);
    else if (button == Qt::RightButton)
        SetCurBlock(3);
}

void TForm1::Action2Execute() { pnlColorOutsideClick(); }
void TForm1::Action3Execute() { SetCurBlock(2); }
void TForm1::Action4Execute() { SetCurBlock(3); }
void TForm1::Action5Execute() { btnCopyClick(); }
void TForm1::Action6Execute() { btnPasteClick(); }
