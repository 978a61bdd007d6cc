#pragma once

#include <QPoint>
#include <QPointF>
#include <QtMath>

// The device pixel under a position given in device-independent pixels, `ratio`
// device pixels to one. A position that is a device pixel's edge divided by
// the ratio (as Qt hands the pointer's place to a scaled window) may come out
// a hair below it, which must not land on the neighbour: the hair is far
// below any real fraction of a pointer's place (Wayland's finest is 1/256)
// and far above the rounding of the division.
inline QPoint DevicePixel(const QPointF &position, qreal ratio)
{
    constexpr qreal hair = 1e-6;
    return QPoint(qFloor(position.x() * ratio + hair), qFloor(position.y() * ratio + hair));
}
