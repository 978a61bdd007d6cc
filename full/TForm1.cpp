#include "TForm1.h"

#include "SvgIconEngine.h"

#include "AboutInfo.h"
#include "ClipboardReader.h"
#include "ColorCode.h"
#include "HelpText.h"
#include "NonBlockingPaste.h"
#include "TColorSpectra.h"
#include "TEsGradient.h"
#include "TMagnifier.h"
#include "TabfColorPicker.h"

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
#include <QPainter>
#include <QPlainTextEdit>
#include <QSvgRenderer>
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

// A picture of the resources drawn at the given size (sharp on scaled screens too).
QPixmap picture(const QString &name, const QSize &size, qreal ratio = 1.0)
{
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/") + name);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon icon(const QString &name)
{
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/") + name));
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

} // namespace

// Resource initialisation must live outside every namespace.
static void initResources() { Q_INIT_RESOURCE(krapik_pro); }

TForm1::TForm1(QWidget *parent)
    : TForm1(nullptr, parent)
{
}

TForm1::TForm1(ScreenReader *screen, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    init(screen);
}

void TForm1::init(ScreenReader *screen)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Крапик"));
    setWindowIcon(icon(QStringLiteral("krapik-pro.svg")));
    setFont(pixelFont(SansFace, 11));
    setFixedSize(369, 166);
    move(237, 203);

    for (const char *name : {"copy.svg", "select.svg", "loupe.svg", "about.svg", "control.svg", "tag.svg",
                             "help.svg", "paste.svg"})
        ilToolBar.append(icon(QString::fromLatin1(name)));

    cp = new TabfColorPicker(screen, this);
    cp->setObjectName(QStringLiteral("cp"));
    cp->setEnabled(false);
    connect(cp, &TabfColorPicker::OnTimer, this, &TForm1::cpTimer);

    // One reader for every paste of the window: a new paste replaces a pending one.
    m_clipboardReader = new ClipboardReader(this);

    // Stacking follows creation: later groups lie above earlier ones. The
    // mode panels start outside the client area; activation and their
    // buttons move them into place.
    buildAdjustmentGroup();
    buildIndicatorBlock();
    buildFieldRows();
    buildToolBar();
    buildCodeRow();
    buildSelectGroup();
    buildZoomRow();
    buildInfoPanel();
    buildLoupeGroup(screen);
    buildHelpPanel();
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
    NonBlockingPaste::install(edit, m_clipboardReader);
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
    pnlBW->installEventFilter(this);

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

QToolButton *TForm1::makeToolButton(const QString &name, int left, const QString &hint, int picture)
{
    auto *button = new QToolButton(tbMain);
    button->setObjectName(name);
    button->setGeometry(left, 1, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // copying must see the field as it is being edited
    button->setToolTip(hint);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (picture >= 0 && picture < ilToolBar.size())
        button->setIcon(ilToolBar.at(picture));
    return button;
}

QWidget *TForm1::makeSpacer(const QString &name, int left, int width)
{
    auto *spacer = new QWidget(tbMain);
    spacer->setObjectName(name);
    spacer->setGeometry(left, 1, width, 22);
    return spacer;
}

void TForm1::buildToolBar()
{
    tbMain = new QWidget(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setGeometry(0, 0, 369, 24);

    Panel1 = makeSpacer(QStringLiteral("Panel1"), 0, 5);
    btnCopy = makeToolButton(QStringLiteral("btnCopy"), 5, tr("Копировать код в буфер"), 0);
    btnPaste = makeToolButton(QStringLiteral("btnPaste"), 28, tr("Вставить код из буфера"), 7);
    Panel2 = makeSpacer(QStringLiteral("Panel2"), 51, 12);
    btnControl = makeToolButton(QStringLiteral("btnControl"), 63, tr("Настройка цвета"), 4);
    btnSelect = makeToolButton(QStringLiteral("btnSelect"), 86, tr("Выбор из палитры"), 1);
    btnLoupe = makeToolButton(QStringLiteral("btnLoupe"), 109, tr("Лупа"), 2);
    Panel3 = makeSpacer(QStringLiteral("Panel3"), 132, 185);
    btnHelp = makeToolButton(QStringLiteral("btnHelp"), 317, tr("Справка"), 6);
    btnAbout = makeToolButton(QStringLiteral("btnAbout"), 340, tr("О программе"), 3);

    connect(btnCopy, &QToolButton::clicked, this, &TForm1::btnCopyClick);
    connect(btnPaste, &QToolButton::clicked, this, &TForm1::btnPasteClick);
    connect(btnControl, &QToolButton::clicked, this, &TForm1::btnControlClick);
    connect(btnSelect, &QToolButton::clicked, this, &TForm1::btnSelectClick);
    connect(btnLoupe, &QToolButton::clicked, this, &TForm1::btnLoupeClick);
    connect(btnHelp, &QToolButton::clicked, this, &TForm1::btnHelpClick);
    connect(btnAbout, &QToolButton::clicked, this, &TForm1::btnAboutClick);
}

QFrame *TForm1::makeBar(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    setBackground(bar, Qt::black);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bar;
}

void TForm1::buildSelectGroup()
{
    pnlSelect = new QWidget(this);
    pnlSelect->setObjectName(QStringLiteral("pnlSelect"));
    pnlSelect->setGeometry(3, 184, 210, 137);
    pnlSelect->hide();

    pnlBorderSelect = makeFramePanel(pnlSelect, QStringLiteral("pnlBorderSelect"), QRect(8, 0, 195, 99));
    csMain = new TColorSpectra(pnlBorderSelect);
    csMain->setObjectName(QStringLiteral("csMain"));
    csMain->setGeometry(1, 1, 192, 96);
    csMain->setCursor(Qt::CrossCursor);
    csMain->setBlend(0.5f);
    csMain->setBlackWhiteHeight(0);
    csMain->setPhotoPlateOrder(false);
    csMain->setWaveLenghtLow(380);
    csMain->setWaveLenghtHigh(780);
    connect(csMain, &TColorSpectra::OnColor, this, &TForm1::csMainColor);
    connect(csMain, &TColorSpectra::MouseDown, this, &TForm1::csMainMouseDown);
    connect(csMain, &TColorSpectra::MouseMove, this, &TForm1::csMainMouseMove);
    connect(csMain, &TColorSpectra::MouseUp, this, &TForm1::csMainMouseUp);

    pnlBorderBl = makeFramePanel(pnlSelect, QStringLiteral("pnlBorderBl"), QRect(8, 120, 195, 12));
    grBl = makeGradient(pnlBorderBl, QStringLiteral("grBl"), QRect(1, 1, 192, 9), TEsGradient::DefaultColorBands);
    grBl->SetFromColor(BuildColor(0, 0, 0));
    grBl->SetToColor(BuildColor(255, 255, 255));

    sbBl = makeTrackBar(pnlSelect, QStringLiteral("sbBl"), 102, 0, 254, 127);
    connect(sbBl, &QSlider::valueChanged, this, &TForm1::sbBlChange);
}

void TForm1::buildZoomRow()
{
    pnlZoom = makeFramePanel(this, QStringLiteral("pnlZoom"), QRect(368, 131, 44, 18));
    setBackground(pnlZoom, Qt::white);
    pnlZoom->hide();

    Image1 = new QLabel(pnlZoom);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 10, 10);
    Image1->setPixmap(picture(QStringLiteral("zoom.svg"), QSize(10, 10), devicePixelRatioF()));

    edZoom = makeField(pnlZoom, QStringLiteral("edZoom"), QRect(18, 2, 23, 14), 0, QStringLiteral("4"));
    edZoom->setReadOnly(true);
}

QLabel *TForm1::makeInfoLabel(const QString &name, const QRect &geometry, const QString &text, int pixels,
                              const QColor &color)
{
    auto *label = new QLabel(text, pnlInfo);
    label->setObjectName(name);
    label->setFont(pixelFont(SansFace, pixels, true));
    setTextColor(label, color);
    label->setGeometry(geometry);
    // Texts in the right column end at the panel's right margin.
    label->setAlignment((geometry.right() >= 340 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

// Measuring the bold texts and drawing the sun load fonts and pictures that
// nothing else on the first screen needs, so it waits for the first showing.
void TForm1::fitInfoPanel()
{
    if (m_infoFitted)
        return;
    m_infoFitted = true;

    // A text wider than its classic box grows to the left (right column) or
    // to the right instead of being clipped.
    for (QLabel *label : {Label6, Label2, Label7, Label3, Label8, Label5, ConnectLabel2, ConnectLabel1, Label4,
                          Label9}) {
        QRect box = label->geometry();
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        if (needed > box.width()) {
            if (box.right() >= 340)
                box.setLeft(box.right() + 1 - needed);
            else
                box.setWidth(needed);
        }
        label->setGeometry(box);
    }
    // A name too long for the space right of its caption gets a smaller font
    // rather than running over the caption.
    for (auto [caption, name] : {std::pair{Label7, Label3}, std::pair{Label8, Label5}}) {
        const int left = caption->geometry().right() + 6;
        QFont font = name->font();
        while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(name->text()) + 1 > 350 - left)
            font.setPixelSize(font.pixelSize() - 1);
        name->setFont(font);
        QRect box = name->geometry();
        box.setLeft(std::max(left, std::min(box.left(), 350 - QFontMetrics(font).horizontalAdvance(name->text()) - 1)));
        name->setGeometry(box);
    }
    Image2->setPixmap(picture(QStringLiteral("sun.svg"), QSize(105, 105), devicePixelRatioF()));
}

void TForm1::buildInfoPanel()
{
    pnlBorderInfo = makeFramePanel(this, QStringLiteral("pnlBorderInfo"), QRect(5, 341, 359, 132));
    pnlBorderInfo->hide();

    pnlInfo = new QWidget(pnlBorderInfo);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setGeometry(1, 1, 356, 129);
    setBackground(pnlInfo, QColor(96, 118, 161));

    const QColor white(255, 255, 255);
    const QColor amber(255, 191, 0);
    Label6 = makeInfoLabel(QStringLiteral("Label6"), QRect(6, 4, 73, 24), AboutInfo::productName(), 21, white);
    Label2 = makeInfoLabel(QStringLiteral("Label2"), QRect(232, 11, 118, 15), AboutInfo::webAddress(), 12, white);
    Label2->setCursor(Qt::PointingHandCursor);

    // A lowered line along the top edge: a shadow line over a light one.
    auto makeBevel = [this](const QString &name, const QRect &geometry) {
        auto *bevel = new QFrame(pnlInfo);
        bevel->setObjectName(name);
        bevel->setGeometry(geometry);
        bevel->setStyleSheet(QStringLiteral("QFrame#%1 { border: none; border-top: 2px groove rgb(160, 160, 160); }")
                                 .arg(name));
        bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
        return bevel;
    };
    Bevel2 = makeBevel(QStringLiteral("Bevel2"), QRect(3, 32, 346, 4));

    Image2 = new QLabel(pnlInfo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 24, 105, 105);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label7 = makeInfoLabel(QStringLiteral("Label7"), QRect(138, 38, 33, 15), AboutInfo::ideaCaption(), 12, white);
    Label3 = makeInfoLabel(QStringLiteral("Label3"), QRect(216, 38, 134, 15), AboutInfo::ideaAuthor(), 12, white);
    ConnectLabel2 = makeInfoLabel(QStringLiteral("ConnectLabel2"), QRect(254, 54, 96, 15), AboutInfo::ideaMail(),
                                  12, amber);
    ConnectLabel2->setCursor(Qt::PointingHandCursor);
    Label8 = makeInfoLabel(QStringLiteral("Label8"), QRect(138, 70, 74, 15), AboutInfo::implementationCaption(),
                           12, white);
    Label5 = makeInfoLabel(QStringLiteral("Label5"), QRect(236, 70, 114, 15), AboutInfo::implementationAuthor(),
                           12, white);
    ConnectLabel1 = makeInfoLabel(QStringLiteral("ConnectLabel1"), QRect(277, 86, 73, 15),
                                  AboutInfo::implementationMail(), 12, amber);
    ConnectLabel1->setCursor(Qt::PointingHandCursor);
    Bevel1 = makeBevel(QStringLiteral("Bevel1"), QRect(6, 104, 343, 7));
    Label4 = makeInfoLabel(QStringLiteral("Label4"), QRect(6, 109, 48, 15), AboutInfo::dateText(), 12, white);
    Label9 = makeInfoLabel(QStringLiteral("Label9"), QRect(280, 109, 70, 15), AboutInfo::versionText(), 12, white);

    for (QLabel *link : {Label2, ConnectLabel2, ConnectLabel1})
        link->installEventFilter(this);
}

void TForm1::buildLoupeGroup(ScreenReader *screen)
{
    pnlLoupe = new QWidget(this);
    pnlLoupe->setObjectName(QStringLiteral("pnlLoupe"));
    pnlLoupe->setGeometry(211, 184, 210, 137);
    pnlLoupe->hide();

    // Plus sign under the right end of the zoom track bar, minus under its left end.
    Shape3 = makeBar(pnlLoupe, QStringLiteral("Shape3"), QRect(199, 119, 2, 11));
    Shape4 = makeBar(pnlLoupe, QStringLiteral("Shape4"), QRect(195, 124, 10, 2));
    Shape5 = makeBar(pnlLoupe, QStringLiteral("Shape5"), QRect(5, 124, 10, 2));

    pnlBorderLoupe = makeFramePanel(pnlLoupe, QStringLiteral("pnlBorderLoupe"), QRect(8, 0, 195, 99));
    Loupe = new TMagnifier(screen, pnlBorderLoupe);
    Loupe->setObjectName(QStringLiteral("Loupe"));
    Loupe->setGeometry(1, 1, 192, 96);
    Loupe->setCursor(Qt::CrossCursor);
    Loupe->setZoomLevel(11);
    Loupe->setInterval(100);
    Loupe->setActive(false);
    connect(Loupe, &TMagnifier::MouseDown, this, &TForm1::LoupeMouseDown);
    connect(Loupe, &TMagnifier::MouseUp, this, &TForm1::LoupeMouseUp);

    // The sampling crosshair, centred on the loupe's centre; it lets the mouse through.
    Shape1 = makeBar(pnlBorderLoupe, QStringLiteral("Shape1"), QRect(96, 40, 2, 18));
    Shape2 = makeBar(pnlBorderLoupe, QStringLiteral("Shape2"), QRect(88, 48, 18, 2));
    Shape1->hide();
    Shape2->hide();

    sbZoom = makeTrackBar(pnlLoupe, QStringLiteral("sbZoom"), 102, 2, 7, 4);
    sbZoom->setPageStep(1);
    connect(sbZoom, &QSlider::valueChanged, this, &TForm1::sbZoomChange);
}

void TForm1::buildHelpPanel()
{
    pnlHelp = makeFramePanel(this, QStringLiteral("pnlHelp"), QRect(373, 341, 359, 132));
    setBackground(pnlHelp, Qt::white);
    pnlHelp->hide();

    Memo1 = new QPlainTextEdit(pnlHelp);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 6, 345, 119);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(p);
    Memo1->setPlainText(helpText());
    Memo1->moveCursor(QTextCursor::Start);
}

QAction *TForm1::makeAction(const QString &name, const QKeySequence &key)
{
    auto *action = new QAction(ActionList1);
    action->setObjectName(name);
    action->setShortcut(key);
    // The keys work wherever the focus is in the window, in every mode.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

void TForm1::buildActions()
{
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    helpcmd = makeAction(QStringLiteral("helpcmd"), QKeySequence(Qt::Key_F1));
    controlcmd = makeAction(QStringLiteral("controlcmd"), QKeySequence(Qt::Key_F2));
    selectioncmd = makeAction(QStringLiteral("selectioncmd"), QKeySequence(Qt::Key_F3));
    loupecmd = makeAction(QStringLiteral("loupecmd"), QKeySequence(Qt::Key_F4));
    Action4 = makeAction(QStringLiteral("Action4"), QKeySequence(Qt::Key_F5));
    Action3 = makeAction(QStringLiteral("Action3"), QKeySequence(Qt::Key_F6));
    Action2 = makeAction(QStringLiteral("Action2"), QKeySequence(Qt::Key_F7));
    Action1 = makeAction(QStringLiteral("Action1"), QKeySequence(Qt::Key_F8));
    Action5 = makeAction(QStringLiteral("Action5"), QKeySequence(Qt::Key_F9));
    Action6 = makeAction(QStringLiteral("Action6"), QKeySequence(Qt::Key_F10));
    Action7 = makeAction(QStringLiteral("Action7"), QKeySequence(Qt::Key_F11));
    AboutCmd = makeAction(QStringLiteral("AboutCmd"), QKeySequence(Qt::Key_F12));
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

void TForm1::setFocusOrder()
{
    // The tool buttons take no focus; hidden controls are skipped by Qt.
    const QList<QWidget *> chain{sbR, sbG, sbB, sbBr, sbBl, sbZoom, edR, edG, edB, edBr, edZoom, edCode, Memo1};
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

    // The labels and panels used as buttons: a click is a left press and its
    // release over the same control. A double click arrives as press, release,
    // double click, release, so its second press is no new click.
    enum class Left { None, Click, DoubleClick };
    const auto left = [&] {
        if (mouse->button() != Qt::LeftButton)
            return Left::None;
        if (type == QEvent::MouseButtonPress) {
            m_pressedControl = watched;
            return Left::None;
        }
        const bool click = type == QEvent::MouseButtonRelease && m_pressedControl == watched && inside;
        m_pressedControl = nullptr;
        if (type == QEvent::MouseButtonDblClick)
            return Left::DoubleClick;
        return click ? Left::Click : Left::None;
    };

    if (watched == lblType) {
        // The first release clicks once and the double click toggles once more.
        const Left kind = left();
        if (kind == Left::Click)
            lblTypeClick();
        else if (kind == Left::DoubleClick)
            lblTypeDblClick();
        return true;
    }
    if (watched == pnlColorOutside) {
        // Buttons on the frame ring never reach the surround underneath.
        if (left() == Left::Click)
            pnlColorOutsideClick();
        return true;
    }
    if (watched == pnlBW) {
        // Only the ring that the frame leaves free gets here, and only the left
        // button counts. A double click toggles twice: once on its first
        // click, once more on the double click.
        const Left kind = left();
        if (kind == Left::Click)
            pnlBWClick();
        else if (kind == Left::DoubleClick)
            pnlBWDblClick();
        return true;
    }
    if (watched == Label2 || watched == ConnectLabel2 || watched == ConnectLabel1) {
        if (left() == Left::Click) {
            if (watched == Label2)
                Label2Click();
            else if (watched == ConnectLabel2)
                ConnectLabel2Click();
            else
                ConnectLabel1Click();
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
    pnlSelect->move(107, 29);
    pnlLoupe->move(107, 29);
    pnlZoom->move(320, 131);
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
    // The clipboard's owner answers when it will: the code is applied when the
    // text comes, and a paste that gets no answer in time changes nothing.
    m_clipboardReader->read(QClipboard::Clipboard, [this](const std::optional<QString> &text) {
        if (!text)
            return;
        edCode->selectAll();
        edCode->insert(*text); // as typing: maximum length, capitals, first line only
        ChangeCode();
    });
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
        fitInfoPanel();
    showGroup(pnlBorderInfo, value);
}

// Shows one mode's group and hides the four others; nothing happens when that
// mode is on already. Returns whether the mode changed.
bool TForm1::enterMode(QWidget *mainPanel, void (TForm1::*group)(bool))
{
    if (!mainPanel->isHidden())
        return false;
    for (auto other : {&TForm1::Info, &TForm1::Help, &TForm1::Select, &TForm1::Loupes, &TForm1::Control}) {
        if (other != group)
            (this->*other)(false);
    }
    (this->*group)(true);
    return true;
}

void TForm1::btnControlClick() { enterMode(pnlControl, &TForm1::Control); }

void TForm1::btnSelectClick() { enterMode(pnlSelect, &TForm1::Select); }

void TForm1::btnLoupeClick() { enterMode(pnlLoupe, &TForm1::Loupes); }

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

void TForm1::pnlBWClick()
{
    const bool black = pnlBW->palette().color(QPalette::Window) == QColor(Qt::black);
    setBackground(pnlBW, black ? Qt::white : Qt::black);
}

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
void TForm1::Action3Execute() { SetCurBlock(2); }
void TForm1::Action4Execute() { SetCurBlock(3); }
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
    edCode->setText(krapik::CodeText(red, green, blue, CodeIsHex));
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
    SetR();
    SetG();
    SetB();
}

void TForm1::readSample(quint32 color, int &red, int &green, int &blue) const
{
    red = int(color & 0xFF);
    green = int(color >> 8 & 0xFF);
    blue = int(color >> 16 & 0xFF);
}

void TForm1::LoupeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button != Qt::LeftButton)
        return;
    cp->setEnabled(true);
    Loupe->setActive(true);
}

void TForm1::cpTimer(QObject *)
{
    int red, green, blue;
    readSample(cp->ColorUnderCursor(), red, green, blue);
    ColorSelect(red, green, blue);
    const QColor inverse = TEsGradient::toQColor(BuildColor(255 - red, 255 - green, 255 - blue));
    for (QFrame *bar : {Shape1, Shape2}) {
        bar->show();
        setBackground(bar, inverse);
    }
}

void TForm1::LoupeMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button != Qt::LeftButton)
        return;
    Loupe->setActive(false);
    // One reading at the release; the track bars take it, and the fields, the
    // code and the indicator show that same colour, so that what is copied is
    // always the colour the track bars hold.
    int red, green, blue;
    readSample(cp->ColorUnderCursor(), red, green, blue);
    SetPosition(red, green, blue);
    SetColor();
    SetBr();
    SetR();
    SetG();
    SetB();
    cp->setEnabled(false);
    Shape1->hide();
    Shape2->hide();
}

void TForm1::sbBlChange() { csMain->setBlend(float(sbBl->value()) / 254.0f); }

void TForm1::sbZoomChange()
{
    Loupe->setZoomLevel(19 - 2 * sbZoom->value());
    edZoom->setText(QString::number(sbZoom->value()));
}
