/*
 * Converts points and rectangles between a monitor's device-independent pixels and physical
 * desktop pixels by scaling only the offset from the monitor's corner, which is the same point in
 * both.
 */
#include "screen/ScreenScale.h"

#include "screen/MonitorArea.h"

#include <QScreen>

#include <cmath>

ScreenScale screenScale(const QScreen *screen)
{
    return {screen->geometry().topLeft(), screen->devicePixelRatio()};
}

QRect physicalGeometry(const QScreen *screen)
{
    if (const std::optional<QRect> area = systemMonitorArea(screen))
        return *area;
    return toPhysical(screenScale(screen), screen->geometry());
}

QPoint toPhysical(const ScreenScale &scale, const QPoint &logical)
{
    const QPoint rel = logical - scale.origin;
    return scale.origin + QPoint(qRound(rel.x() * scale.ratio), qRound(rel.y() * scale.ratio));
}

QPoint toLogical(const ScreenScale &scale, const QPoint &physical)
{
    const QPoint rel = physical - scale.origin;
    return scale.origin + QPoint(qRound(rel.x() / scale.ratio), qRound(rel.y() / scale.ratio));
}

QRect toPhysical(const ScreenScale &scale, const QRect &logical)
{
    // Both corners go through the point conversion and the size is their difference, so rectangles
    // that touch still touch after rounding. At ratio 1.5, offset 1 and width 3 give edges 2 and
    // 6, so width 4; rounding the width alone would give 5.
    const QPoint corner = toPhysical(scale, logical.topLeft());
    const QPoint end
            = toPhysical(scale, logical.topLeft() + QPoint(logical.width(), logical.height()));
    return QRect(corner, QSize(end.x() - corner.x(), end.y() - corner.y()));
}

QRect logicalCover(const ScreenScale &scale, const QRect &physical)
{
    const QRect rel = physical.translated(-scale.origin);
    // Rounds outwards: at ratio 1.5, physical offsets 1 to 3 give edges 0 and 3. right() is the
    // last pixel inside, hence the + 1 below.
    const int left = int(std::floor(rel.left() / scale.ratio));
    const int top = int(std::floor(rel.top() / scale.ratio));
    const int right = int(std::ceil((rel.right() + 1) / scale.ratio));
    const int bottom = int(std::ceil((rel.bottom() + 1) / scale.ratio));
    return QRect(left, top, right - left, bottom - top);
}
