#include "pick/ScreenCover.h"

#include "pick/Aiming.h"
#include "pick/CoverGeometry.h"
#include "screen/SnapshotScreenReader.h"
#include "pick/TMagnifier.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The marker of a key-moved point, in device pixels: a ring just around the
// pixel, which stays visible, and four arms beyond a gap, long enough to find
// at a glance at any scale.
constexpr int MarkerGap = 3;
int markerArm(qreal ratio) { return qRound(6 * ratio); }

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
      m_part(part),
      m_reader(reader),
      m_ratio(screen->devicePixelRatio())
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
    return coverPixel(m_part.area, position, m_ratio);
}

// Everything that shows the point: the reader, the lens beside it and the
// crosshair in the lens in the inverse of the pixel's colour.
void ScreenCover::aim(const QPoint &physical, const QPointF &position)
{
    m_reader->setCursor(physical);
    m_lens->move(lensPlace(position.toPoint(), m_lens->size(), size()));
    m_lens->show();
    m_lens->CaptureScreen();
    const QColor inverse = krapik::inverseColor(m_reader->pixel(physical));
    for (QFrame *bar : {m_crossVertical, m_crossHorizontal}) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, inverse);
        bar->setPalette(palette);
    }
    emit pointerMoved(physical);
}

// The pointer leads again: its pixel, and no marker.
void ScreenCover::pointerAt(const QPointF &position)
{
    m_pointerPosition = position;
    if (m_keyAimed) {
        m_keyAimed = false;
        update(markerArea(m_keyPoint));
    }
    aim(physicalAt(position), position);
}

void ScreenCover::showPoint(const QPoint &physical)
{
    if (m_keyAimed)
        update(markerArea(m_keyPoint));
    m_keyAimed = true;
    m_keyPoint = physical;
    update(markerArea(physical));
    aim(physical, positionOf(physical));
}

void ScreenCover::hidePoint()
{
    m_lens->hide();
    if (m_keyAimed) {
        m_keyAimed = false;
        update(markerArea(m_keyPoint));
    }
}

void ScreenCover::moveByKey(const QPoint &step)
{
    const QPoint to = stepOnDesktop(m_reader->parts(), m_reader->cursorPos(), step);
    if (m_part.area.contains(to)) {
        showPoint(to);
        return;
    }
    // The monitor's own cover shows it; this one lets go.
    hidePoint();
    m_reader->setCursor(to);
    emit aimedOutside(to);
}

QPointF ScreenCover::positionOf(const QPoint &physical) const
{
    // The middle of the pixel, so that physicalAt finds it again at any scale.
    return (QPointF(physical - m_part.area.topLeft()) + QPointF(0.5, 0.5)) / m_ratio;
}

QRect ScreenCover::markerArea(const QPoint &physical) const
{
    const int reach = MarkerGap + markerArm(m_ratio) + 1;
    const QPointF device(physical - m_part.area.topLeft());
    const QRectF around(device - QPointF(reach, reach), QSizeF(2 * reach + 1, 2 * reach + 1));
    return QRectF(around.topLeft() / m_ratio, around.size() / m_ratio)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
}

void ScreenCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Physical pixels onto the logical window: one to one on the device.
    painter.drawImage(QRectF(rect()), m_part.image, QRectF(m_part.image.rect()));
    if (!m_keyAimed)
        return;
    // The pointer cannot follow the keys (Wayland lets no client move it):
    // the marker shows the pixel they reached, in device pixels.
    painter.scale(1 / m_ratio, 1 / m_ratio);
    const QColor inverse = krapik::inverseColor(m_reader->pixel(m_keyPoint));
    const QPoint d = m_keyPoint - m_part.area.topLeft();
    const int arm = markerArm(m_ratio);
    for (const QRect &r : {QRect(d.x() - 1, d.y() - 1, 3, 1), QRect(d.x() - 1, d.y() + 1, 3, 1),
                           QRect(d.x() - 1, d.y(), 1, 1), QRect(d.x() + 1, d.y(), 1, 1),
                           QRect(d.x() - MarkerGap - arm + 1, d.y(), arm, 1),
                           QRect(d.x() + MarkerGap, d.y(), arm, 1),
                           QRect(d.x(), d.y() - MarkerGap - arm + 1, 1, arm),
                           QRect(d.x(), d.y() + MarkerGap, 1, arm)})
        painter.fillRect(r, inverse);
}

// A report of a pointer that has not moved (a compositor may repeat one)
// leaves a key-moved point where the keys put it.
void ScreenCover::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = exact(event->position());
    if (!m_keyAimed || position != m_pointerPosition)
        pointerAt(position);
}

void ScreenCover::enterEvent(QEnterEvent *event)
{
    const QPointF position = exact(event->position());
    if (!m_keyAimed || position != m_pointerPosition)
        pointerAt(position);
}

void ScreenCover::leaveEvent(QEvent *)
{
    if (!m_keyAimed)
        m_lens->hide();
}

void ScreenCover::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        const QPointF position = exact(event->position());
        if (!m_keyAimed || position != m_pointerPosition)
            pointerAt(position);
    } else if (event->button() == Qt::RightButton) {
        emit cancelled();
    }
}

void ScreenCover::mouseReleaseEvent(QMouseEvent *event)
{
    // The release completes the click: the pick is the pixel where it ends,
    // or the key-moved point when the pointer has not moved since.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    const QPointF position = exact(event->position());
    if (!m_keyAimed || position != m_pointerPosition)
        pointerAt(position);
    emit picked(m_reader->cursorPos());
}

void ScreenCover::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<QPoint> step = krapik::arrowStep(event->key(), event->modifiers())) {
        moveByKey(*step);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        emit cancelled();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key picks once: the covers go with the first press.
        if (!event->isAutoRepeat())
            emit picked(m_reader->cursorPos());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ScreenCover::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // A turn the other way starts afresh rather than first undoing the rest.
    if ((delta > 0 && m_wheelRest < 0) || (delta < 0 && m_wheelRest > 0))
        m_wheelRest = 0;
    m_wheelRest += delta;
    const int steps = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit zoomStepped(steps);
    event->accept();
}
