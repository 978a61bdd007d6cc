#pragma once

#include "screen/ScreenSnapshot.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// The geometry of the frozen covers, free of widgets.

// Where a step from `from` by `step` lands on the desktop made of `parts`: on
// the part it reaches, or else at the nearest pixel of one, preferring the
// part it started on.
QPoint stepOnDesktop(const QList<SnapshotPart> &parts, const QPoint &from, const QPoint &step);

// Where the lens goes for a pointer at `position`: below right of it, or on
// the other side where the monitor's edge would cut it.
QPoint lensPlace(const QPoint &position, const QSize &lens, const QSize &area);

// The physical pixel of the monitor `area` (in physical desktop pixels) under
// a position on its cover, in device-independent pixels from the cover's
// corner with their fraction, `ratio` physical pixels to one; never off the
// monitor.
QPoint coverPixel(const QRect &area, const QPointF &position, qreal ratio);
