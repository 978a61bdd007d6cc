/*
 * Pure calculations that keep the aimed point, the lens and the pointer's pixel within the
 * monitors. All of them clamp instead of failing, so callers get a usable point even for input
 * past an edge.
 */
#include "pick/CoverGeometry.h"

#include "controls/DevicePixel.h"

#include <QRect>

#include <algorithm>

namespace {

// The lens keeps this far from the pointer, so that it never hides what the
// user aims at.
constexpr int LensGap = 24;

} // namespace

QPoint stepOnDesktop(const QList<SnapshotPart> &parts, const QPoint &from, const QPoint &step)
{
    const QPoint target = from + step;
    QPoint best = from;
    // -1 means no candidate yet; with no parts at all the point stays at `from`.
    int bestDistance = -1;
    // The part the step starts on goes first, so that it wins a tie.
    QList<QRect> areas;
    for (const SnapshotPart &part : parts) {
        if (part.area.contains(target))
            return target;
        if (part.area.contains(from))
            areas.prepend(part.area);
        else
            areas.append(part.area);
    }
    for (const QRect &area : std::as_const(areas)) {
        // QRect's right and bottom are inclusive, so the clamp yields a real pixel: on an area
        // from 0 to 1919, a step of 10 from x = 1915 ends at 1919.
        const QPoint inside(std::clamp(target.x(), area.left(), area.right()),
                            std::clamp(target.y(), area.top(), area.bottom()));
        const int distance = (inside - target).manhattanLength();
        // Strictly less, so the earlier area keeps a tie; the starting part was put first for
        // that.
        if (bestDistance < 0 || distance < bestDistance) {
            best = inside;
            bestDistance = distance;
        }
    }
    return best;
}

QPoint lensPlace(const QPoint &position, const QSize &lens, const QSize &area)
{
    int x = position.x() + LensGap;
    int y = position.y() + LensGap;
    // With a lens 200 wide on an area of 1920, a pointer at 1900 would need 2124, so the lens goes
    // to 1900 - 24 - 200 = 1676.
    if (x + lens.width() > area.width())
        x = position.x() - LensGap - lens.width();
    if (y + lens.height() > area.height())
        y = position.y() - LensGap - lens.height();
    return QPoint(std::max(0, x), std::max(0, y));
}

QPoint coverPixel(const QRect &area, const QPointF &position, qreal ratio)
{
    const QPoint offset = DevicePixel(position, ratio);
    // The inner max keeps the clamp's bounds in order when the area is empty.
    return area.topLeft()
           + QPoint(std::clamp(offset.x(), 0, std::max(0, area.width() - 1)),
                    std::clamp(offset.y(), 0, std::max(0, area.height() - 1)));
}
