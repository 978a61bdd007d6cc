#include "TColorSpectra.h"

#include "ColorSpectra.h"
#include "ColorValue.h"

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
    look.blend = m_blend;
    look.blackWhiteHeight = m_blackWhiteHeight;
    look.photoPlateOrder = m_photoPlateOrder;
    look.waveLenghtLow = m_waveLenghtLow;
    look.waveLenghtHigh = m_waveLenghtHigh;

    // The picture comes out in the screen's own format, so that every expose
    // is a plain copy.
    ColorSpectra::PaintSpectra(look, width(), height(), m_bitmaps);
    m_stale = false;
}

const QImage &TColorSpectra::Picture()
{
    // A hidden widget gets its resize event only when shown, so the size is
    // checked here as well.
    if (m_stale || m_bitmaps.picture.size() != size())
        Paint();
    return m_bitmaps.picture;
}

quint32 TColorSpectra::PixelAt(int x, int y)
{
    if (!rect().contains(x, y))
        return InvalidColor;
    const QImage &picture = Picture();
    if (!picture.valid(x, y))
        return InvalidColor;
    return krapik::screenColorFromRgb(picture.pixel(x, y));
}

void TColorSpectra::paintEvent(QPaintEvent *event)
{
    const QImage &picture = Picture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    const QRect clip = event->rect();
    painter.drawImage(clip, picture, clip);
}

void TColorSpectra::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Invalidate(true);
}

void TColorSpectra::EmitColor(void (TColorSpectra::*signal)(QObject *, quint32, quint16, quint16, quint16),
                              QPoint at)
{
    const quint32 color = PixelAt(at.x(), at.y());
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
        EmitColor(&TColorSpectra::OnColor, at);
}

void TColorSpectra::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = PixelPosition(event);
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    // Only a release over the control is a click on a colour.
    if (isSignalConnected(QMetaMethod::fromSignal(&TColorSpectra::OnColorClick))
        && rect().contains(at))
        EmitColor(&TColorSpectra::OnColorClick, at);
}
