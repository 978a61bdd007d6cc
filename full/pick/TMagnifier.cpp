#include "pick/TMagnifier.h"

#include "screen/ScreenReader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TMagnifier::TMagnifier(ScreenReader *screen, QWidget *parent)
    : QWidget(parent)
{
    // Opaque: every paint covers the whole clip rectangle from the work bitmap.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    m_workBitmap = QImage(192, 96, QImage::Format_RGB32);
    m_workBitmap.fill(Qt::black);

    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    m_interval = 100;

    resize(192, 96);
    m_zoomLevel = 1;

    // The screen stands for the display and memory contexts: kept for the
    // widget's whole life, like the capture bitmap.
    m_screen = screen ? screen : &ScreenReader::system();

    m_sourceWidth = 3;
    m_sourceHeight = 1;
    m_followCursor = true;
    m_center = QPoint(320, 240);
    newCaptureBitmap();

    m_timer->stop();
    m_active = false;
    connect(m_timer, &QTimer::timeout, this, &TMagnifier::CaptureScreen);
}

TMagnifier::~TMagnifier() { m_timer->stop(); }

void TMagnifier::newCaptureBitmap()
{
    QImage fresh(m_sourceWidth, m_sourceHeight, QImage::Format_RGB32);
    fresh.fill(Qt::black);
    m_captureBitmap = std::move(fresh);
}

QRect TMagnifier::SourceRect() const
{
    // Integer division truncates toward zero: at an even ZoomLevel the centre
    // is the lower of the two middle rows.
    return QRect(m_center.x() - m_sourceWidth / 2, m_center.y() - m_sourceHeight / 2, m_sourceWidth,
                 m_sourceHeight);
}

void TMagnifier::setZoomLevel(int zoomLevel)
{
    m_zoomLevel = zoomLevel <= 0 ? 1 : zoomLevel;
    m_sourceWidth = 2 * m_zoomLevel + 1;
    m_sourceHeight = m_zoomLevel;
    // Show the same spot at the new zoom; the next tick follows the pointer.
    m_followCursor = false;
    newCaptureBitmap();
    CaptureScreen();
}

void TMagnifier::setInterval(int interval)
{
    m_timer->stop();
    m_interval = interval;
    if (interval > 0)
        m_timer->setInterval(interval);
    if (m_active && m_interval > 0)
        m_timer->start();
}

void TMagnifier::setActive(bool active)
{
    m_active = active;
    if (m_active && m_interval > 0) {
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

void TMagnifier::CaptureScreen()
{
    bool copied = false;
    if (m_followCursor) {
        // The pointer usually stays put while the user aims: ask for the
        // rectangle around the present centre along with the pointer.
        const QRect guess = SourceRect();
        m_center = m_screen->cursorPosWithCopy(guess, m_captureBitmap, copied);
        copied = copied && SourceRect() == guess;
    } else {
        m_followCursor = true;
    }
    if (!copied)
        m_screen->copyRect(SourceRect(), m_captureBitmap);

    // Nearest neighbour, no smoothing: every screen pixel becomes a solid block.
    {
        QPainter painter(&m_workBitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(m_workBitmap.rect(), m_captureBitmap);
    }
    repaint();
}

void TMagnifier::ResizeBuffers()
{
    if (m_workBitmap.size() != size()) {
        // Keep what fits of the old picture until the next capture.
        QImage work(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        work.fill(Qt::black);
        QPainter painter(&work);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_workBitmap);
        painter.end();
        m_workBitmap = std::move(work);
    }
    m_sourceWidth = 2 * m_zoomLevel + 1;
    m_sourceHeight = m_zoomLevel;
    newCaptureBitmap();
}

void TMagnifier::paintEvent(QPaintEvent *event)
{
    if (m_workBitmap.size() != size() && !size().isEmpty())
        ResizeBuffers();
    QPainter painter(this);
    const QRect clip = event->rect();
    painter.drawImage(clip, m_workBitmap, clip);
}

bool TMagnifier::captured(const QMouseEvent *event) const
{
    // Only the left button keeps the mouse; without it, what happens outside
    // the widget is not the widget's.
    return (event->buttons() & Qt::LeftButton) || rect().contains(event->position().toPoint());
}

void TMagnifier::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_clickPending = true;
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TMagnifier::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    if (!left && !captured(event))
        return;
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
    if (left) {
        const bool click = m_clickPending && rect().contains(p);
        m_clickPending = false;
        if (click)
            emit Click();
    }
}

void TMagnifier::mouseMoveEvent(QMouseEvent *event)
{
    if (!captured(event))
        return;
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TMagnifier::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press too.
    const QPoint p = event->position().toPoint();
    m_clickPending = false;
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}
