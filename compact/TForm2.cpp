#include "TForm2.h"

#include "AuthorInfo.h"
#include "TPanel.h"
#include "WindowFonts.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace {

namespace fonts = krapik::compact::fonts;

QLabel *makeLabel(QWidget *parent, const char *name, int left, int top, const QString &text,
                  const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(left, top);
    return label;
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Крапик"));
    setFont(fonts::sansSerif(11));
    setFixedSize(193, 100);

    Label1 = makeLabel(this, "Label1", 10, 14, tr("К р а п и к"), fonts::monospace(27, true));
    Label2 = makeLabel(this, "Label2", 60, 8, tr("утилита подбора цвета"), fonts::sansSerif(12));
    Label3 = makeLabel(
            this, "Label3", 10, 47,
            tr("%1 (%2)").arg(krapik::compact::author::name(), krapik::compact::author::handle()),
            fonts::sansSerif(12));
    Label4 = makeLabel(this, "Label4", 160, 47, tr("v 1.2"), font());
    for (QLabel *label : {Label1, Label2, Label3, Label4})
        label->setAttribute(Qt::WA_TranslucentBackground);
    // The small caption line sits over the top of the big name.
    Label2->raise();

    Panel_url = new TPanel(this);
    Panel_url->setObjectName(QStringLiteral("Panel_url"));
    Panel_url->setGeometry(10, 69, 175, 21);
    Panel_url->setCaption(krapik::compact::author::webAddress());
    Panel_url->setBevelOuter(TPanel::Bevel::Raised);
    Panel_url->setCursor(Qt::PointingHandCursor);
    Panel_url->setRole(TPanel::Role::Link);
    connect(Panel_url, &TPanel::clicked, this, &TForm2::Panel_urlClick);
    connect(Panel_url, &TPanel::pressed, this, &TForm2::Panel_urlMouseDown);
    connect(Panel_url, &TPanel::released, this, &TForm2::Panel_urlMouseUp);

    auto *hide = new QAction(this);
    hide->setShortcut(Qt::Key_Escape);
    hide->setShortcutContext(Qt::WindowShortcut);
    connect(hide, &QAction::triggered, this, &QWidget::hide);
    addAction(hide);
}

void TForm2::setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

QUrl TForm2::authorUrl()
{
    return QUrl(QStringLiteral("https://") + krapik::compact::author::webAddress()
                + QLatin1Char('/'));
}

// The labels size themselves to their texts when the box first shows: measuring
// them loads fonts that the main window does not need before it appears.
void TForm2::showEvent(QShowEvent *event)
{
    if (!m_labelsSized) {
        m_labelsSized = true;
        for (QLabel *label : {Label1, Label2, Label3, Label4})
            label->adjustSize();
    }
    QWidget::showEvent(event);
    // Where the platform knows the frame at once.
    centreWithFrame();
}

void TForm2::centreOnDesktop()
{
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->geometry();
    // A window manager adds the frame only after the box is shown; until then
    // the outer size is the client's, and the box is centred again with it.
    const QSize outer = frameGeometry().size();
    m_centreWithFrame = !isVisible() || outer == size();
    const int left = std::max(0, (desktop.width() - outer.width()) / 2);
    const int top = std::max(0, (desktop.height() - outer.height()) / 2);
    move(desktop.left() + left, desktop.top() + top);
}

void TForm2::centreWithFrame()
{
    if (m_centreWithFrame && isVisible() && frameGeometry().size() != size()) {
        centreOnDesktop();
        m_centreWithFrame = false;
    }
}

void TForm2::hideEvent(QHideEvent *event)
{
    m_centreWithFrame = false;
    QWidget::hideEvent(event);
}

// Putting a frame around the box moves it (and may resize it): the frame is
// known from then on.
void TForm2::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    centreWithFrame();
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreWithFrame();
}

void TForm2::Panel_urlClick()
{
    if (m_openUrl)
        m_openUrl(authorUrl());
}

void TForm2::Panel_urlMouseDown() { Panel_url->setBevelOuter(TPanel::Bevel::Lowered); }

void TForm2::Panel_urlMouseUp() { Panel_url->setBevelOuter(TPanel::Bevel::Raised); }
