#include "controls/TColorSpectra.h"

#include "controls/ColorSpectra.h"
#include "controls/DevicePixel.h"
#include "color/ColorValue.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

constexpr double kLowestWave = 380.0;
constexpr double kHighestWave = 780.0;

QPoint PixelPosition(const QMouseEvent *event)
{
    // The pixel that contains the pointer, also at fractional positions.
    const QPointF p = event->position();
    return QPoint(qFloor(p.x()), qFloor(p.y()));
}

} // namespace

TColorSpectra::TColorSpectra(QWidget *parent)
    : QWidget(parent)
{
    // The control covers its whole rectangle; nothing needs erasing behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button report colours too.
    setMouseTracking(true);
    resize(300, 50);
}

TColorSpectra::~TColorSpectra() = default;

void TColorSpectra::setBlend(float value)
{
    const float stored = value > 1.0f ? 1.0f : value;
    // Compared bitwise so that any different value, also a NaN, counts as a change.
    const bool changed = std::memcmp(&stored, &m_blend, sizeof stored) != 0;
    m_blend = stored;
    Invalidate(changed);
}

void TColorSpectra::setBlackWhiteHeight(quint32 value)
{
    const quint32 stored = std::min<quint32>(value, quint32(std::max(height(), 0)));
    const bool changed = stored != m_blackWhiteHeight;
    m_blackWhiteHeight = stored;
    Invalidate(changed);
}

void TColorSpectra::setPhotoPlateOrder(bool value)
{
    const bool changed = value != m_photoPlateOrder;
    m_photoPlateOrder = value;
    Invalidate(changed);
}

void TColorSpectra::setWaveLenghtLow(double value)
{
    double stored = value;
    if (stored < kLowestWave)
        stored = kLowestWave;
    if (stored > m_waveLenghtHigh)
        stored = m_waveLenghtHigh;
    const bool changed = stored != m_waveLenghtLow;
    m_waveLenghtLow = stored;
    Invalidate(changed);
}

void TColorSpectra::setWaveLenghtHigh(double value)
{
    double stored = value;
    if (stored > kHighestWave)
        stored = kHighestWave;
    if (stored < kLowestWave)
        stored = kLowestWave;
    if (stored < m_waveLenghtLow)
        stored = m_waveLenghtLow;
    const bool changed = stored != m_waveLenghtHigh;
    m_waveLenghtHigh = stored;
    Invalidate(changed);
}

void TColorSpectra::Invalidate(bool changed)
{
    if (changed)
        m_stale = true;
    update();
}

void TColorSpectra::Paint()
{
    ColorSpectra::SpectraLook look;
    // Drawn pixel for device pixel: above scale 1 the screen shows exactly
    // the picture's pixels, unsmoothed, and a pick reads the one shown.
    const qreal ratio = devicePixelRatioF();
    const QSize device = DeviceRect().size();
    look.blend = m_blend;
    look.blackWhiteHeight = ratio == 1.0
                                    ? m_blackWhiteHeight
                                    : std::min<quint32>(quint32(qRound(m_blackWhiteHeight * ratio)),
                                                        quint32(device.height()));
    look.photoPlateOrder = m_photoPlateOrder;
    look.waveLenghtLow = m_waveLenghtLow;
    look.waveLenghtHigh = m_waveLenghtHigh;

    // The picture comes out in the screen's own format, so that every expose
    // is a plain copy.
    ColorSpectra::PaintSpectra(look, device.width(), device.height(), m_bitmaps);
    m_bitmaps.picture.setDevicePixelRatio(ratio);
    m_stale = false;
}

QRect TColorSpectra::DeviceRect() const
{
    // At a fractional scale the control's edges may fall inside device
    // pixels; it covers those whole.
    const qreal ratio = devicePixelRatioF();
    const QWidget *top = window();
    const QPointF begin = QPointF(mapTo(top, QPoint(0, 0))) * ratio;
    const QPointF end = QPointF(mapTo(top, QPoint(width(), height()))) * ratio;
    return QRect(QPoint(qFloor(begin.x()), qFloor(begin.y())),
                 QPoint(qCeil(end.x()) - 1, qCeil(end.y()) - 1));
}

const QImage &TColorSpectra::Picture()
{
    // A hidden widget gets its resize event only when shown, so the size is
    // checked here as well.
    if (m_stale || m_bitmaps.picture.size() != DeviceRect().size()
        || m_bitmaps.picture.devicePixelRatio() != devicePixelRatioF())
        Paint();
    return m_bitmaps.picture;
}

quint32 TColorSpectra::PixelAt(int x, int y) { return ColorAt(QPointF(x, y)); }

quint32 TColorSpectra::ColorAt(const QPointF &position)
{
    if (!QRectF(rect()).contains(position))
        return InvalidColor;
    const QImage &picture = Picture();
    const QRect device = DeviceRect();
    const QPointF inWindow = position + QPointF(mapTo(window(), QPoint(0, 0)));
    const QPoint pixel = DevicePixel(inWindow, devicePixelRatioF()) - device.topLeft();
    if (!picture.valid(pixel))
        return InvalidColor;
    return krapik::screenColorFromRgb(picture.pixel(pixel));
}

void TColorSpectra::paintEvent(QPaintEvent *event)
{
    const QImage &picture = Picture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    const QRect clip = event->rect();
    const qreal ratio = picture.devicePixelRatio();
    if (ratio == 1.0) {
        painter.drawImage(clip, picture, clip);
        return;
    }
    // One picture pixel per device pixel, placed on whole device pixels of
    // the window: the painter only copies.
    const QPointF corner
            = QPointF(DeviceRect().topLeft()) / ratio - QPointF(mapTo(window(), QPoint(0, 0)));
    painter.drawImage(corner, picture);
}

void TColorSpectra::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Invalidate(true);
}

void TColorSpectra::EmitColor(void (TColorSpectra::*signal)(QObject *, quint32, quint16, quint16,
                                                            quint16),
                              const QPointF &position)
{
    const quint32 color = ColorAt(position);
    const krapik::Channels c = krapik::ChannelsOf(color);
    (this->*signal)(this, color, quint16(c.r), quint16(c.g), quint16(c.b));
}

void TColorSpectra::mousePressEvent(QMouseEvent *event)
{
    // Accepted, so that the control keeps the mouse until the release.
    event->accept();
    const QPoint at = PixelPosition(event);
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TColorSpectra::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = PixelPosition(event);
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    // Reading the picture costs nothing to nobody when nobody listens.
    if (isSignalConnected(QMetaMethod::fromSignal(&TColorSpectra::OnColor)))
        EmitColor(&TColorSpectra::OnColor, event->position());
}

void TColorSpectra::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = PixelPosition(event);
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    // Only a release over the control is a click on a colour.
    if (isSignalConnected(QMetaMethod::fromSignal(&TColorSpectra::OnColorClick))
        && rect().contains(at))
        EmitColor(&TColorSpectra::OnColorClick, event->position());
}
