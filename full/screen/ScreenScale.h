#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

class QScreen;

// How Qt places a monitor on the desktop: its top-left corner is the same
// point in physical and in device-independent pixels, and from there on one
// device-independent pixel is `ratio` physical ones. Every reader that meets
// Qt's coordinates converts through these, whatever its platform.
struct ScreenScale
{
    QPoint origin;
    qreal ratio = 1.0;
};

// The scale of one of Qt's monitors, and its rectangle in physical desktop
// coordinates: the system's own where it gives one (MonitorArea.h), else
// worked out from Qt's.
ScreenScale screenScale(const QScreen *screen);
QRect physicalGeometry(const QScreen *screen);

// A device-independent point of the monitor in physical pixels, and back, each
// to the nearest pixel.
QPoint toPhysical(const ScreenScale &scale, const QPoint &logical);
QPoint toLogical(const ScreenScale &scale, const QPoint &physical);

// A device-independent rectangle of the monitor in physical pixels: its corner
// and its far edge are each taken to the nearest pixel.
QRect toPhysical(const ScreenScale &scale, const QRect &logical);

// The smallest device-independent rectangle, relative to the monitor's corner,
// whose pixels cover the physical rectangle.
QRect logicalCover(const ScreenScale &scale, const QRect &physical);
