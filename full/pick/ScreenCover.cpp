#include "pick/ScreenCover.h"

#include "color/ColorValue.h"
#include "pick/SnapshotScreenReader.h"
#include "pick/TMagnifier.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// The lens keeps this far from the pointer, so that it never hides what the
// user aims at.
constexpr int LensGap = 24;

QFrame *crossBar(QWidget *parent, const QRect &geometry)
{
    auto *bar = new QFrame(parent);
    bar->setGeometry(geometry);
    bar->setAutoFillBackground(true);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bar;
}

} // namespace

ScreenCover::ScreenCover(QScreen *screen, const SnapshotPart &part, SnapshotScreenReader *reader,
                         int zoomLevel)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_part(part), m_reader(reader), m_ratio(screen->devicePixelRatio())
{
    setObjectName(QStringLiteral("ScreenCover"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setScreen(screen);
    setGeometry(screen->geometry());

    // The same control as the window's loupe, reading the same snapshot, so
    // the view next to the pointer is the loupe's view, block for block.
    m_lens = new TMagnifier(reader, this);
    m_lens->setObjectName(QStringLiteral("Lens"));
    m_lens->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lens->setZoomLevel(zoomLevel);
    m_lens->hide();
    // The crosshair at the pointer's block, as over the window's loupe.
    m_crossVertical = crossBar(m_lens, QRect(95, 39, 2, 18));
    m_crossHorizontal = crossBar(m_lens, QRect(87, 47, 18, 2));

    create();
    windowHandle()->installEventFilter(this);
}

bool ScreenCover::eventFilter(QObject *watched, QEvent *event)
{
    // Qt 6.4 hands a widget the pointer's place in whole logical pixels, which
    // at a scale of 2 reaches only every other physical pixel; the window's
    // own event still has the exact place.
    if (watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Enter:
            m_windowPosition = static_cast<QSinglePointEvent *>(event)->position();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPointF ScreenCover::exact(const QPointF &position) const
{
    // An event that did not come through the window (sent to the widget
    // directly) has no exact place of its own.
    const QPointF difference = m_windowPosition - position;
    return qAbs(difference.x()) < 1 && qAbs(difference.y()) < 1 ? m_windowPosition : position;
}

QPoint ScreenCover::physicalAt(const QPointF &position) const
{
    const QPoint offset(int(std::floor(position.x() * m_ratio)),
                        int(std::floor(position.y() * m_ratio)));
    const QSize size = m_part.area.size();
    return m_part.area.topLeft()
           + QPoint(std::clamp(offset.x(), 0, std::max(0, size.width() - 1)),
                    std::clamp(offset.y(), 0, std::max(0, size.height() - 1)));
}

QPoint ScreenCover::lensPlace(const QPoint &position, const QSize &lens, const QSize &area)
{
    int x = position.x() + LensGap;
    int y = position.y() + LensGap;
    if (x + lens.width() > area.width())
        x = position.x() - LensGap - lens.width();
    if (y + lens.height() > area.height())
        y = position.y() - LensGap - lens.height();
    return QPoint(std::max(0, x), std::max(0, y));
}

void ScreenCover::pointAt(const QPointF &position)
{
    const QPoint physical = physicalAt(position);
    m_reader->setCursor(physical);
    m_lens->move(lensPlace(position.toPoint(), m_lens->size(), size()));
    m_lens->show();
    m_lens->CaptureScreen();
    const krapik::Channels color = krapik::ChannelsOf(m_reader->pixel(physical));
    const QColor inverse(255 - color.r, 255 - color.g, 255 - color.b);
    for (QFrame *bar : {m_crossVertical, m_crossHorizontal}) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, inverse);
        bar->setPalette(palette);
    }
    emit pointerMoved(physical);
}

void ScreenCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Physical pixels onto the logical window: one to one on the device.
    painter.drawImage(QRectF(rect()), m_part.image, QRectF(m_part.image.rect()));
}

void ScreenCover::mouseMoveEvent(QMouseEvent *event)
{
    pointAt(exact(event->position()));
}

void ScreenCover::enterEvent(QEnterEvent *event)
{
    pointAt(exact(event->position()));
}

void ScreenCover::leaveEvent(QEvent *)
{
    m_lens->hide();
}

void ScreenCover::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        pointAt(exact(event->position()));
    } else if (event->button() == Qt::RightButton) {
        emit cancelled();
    }
}

void ScreenCover::mouseReleaseEvent(QMouseEvent *event)
{
    // The release completes the click: the pick is the pixel where it ends.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    const QPointF position = exact(event->position());
    pointAt(position);
    emit picked(physicalAt(position));
}

void ScreenCover::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        emit cancelled();
    else
        QWidget::keyPressEvent(event);
}
