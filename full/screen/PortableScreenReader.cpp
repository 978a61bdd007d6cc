#include "screen/PortableScreenReader.h"

#include "screen/ScreenPath.h"
#include "screen/ScreenScale.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstring>

bool PortableScreenReader::canReadScreen()
{
    if (!qGuiApp)
        return false;
    return liveScreenReadable(QGuiApplication::platformName(),
                              !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), true);
}

QPoint PortableScreenReader::cursorPos()
{
    // Device-independent position: map it back to physical pixels of its
    // monitor, as closely as Qt lets us.
    const QPoint logical = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(logical);
    if (!screen)
        return logical;
    return toPhysical(screenScale(screen), logical);
}

bool PortableScreenReader::movePointerBy(int dx, int dy)
{
    // QCursor places the pointer in device-independent pixels: above scale 1
    // this reaches the nearest position Qt can name, not every physical pixel.
    if (!canReadScreen())
        return false;
    const QPoint from = cursorPos();
    QPoint target = from + QPoint(dx, dy);
    // Off every monitor the pointer stops at the edge of its own, as the X
    // server stops it at the edge of the desktop.
    QScreen *screen = nullptr;
    const auto screens = QGuiApplication::screens();
    for (QScreen *candidate : screens) {
        if (physicalGeometry(candidate).contains(target))
            screen = candidate;
    }
    for (QScreen *candidate : screens) {
        if (!screen && physicalGeometry(candidate).contains(from)) {
            screen = candidate;
            const QRect area = physicalGeometry(candidate);
            target = QPoint(std::clamp(target.x(), area.left(), area.right()),
                            std::clamp(target.y(), area.top(), area.bottom()));
        }
    }
    if (!screen)
        return false;
    const QPoint logical = toLogical(screenScale(screen), target);
    if (logical == QCursor::pos(screen))
        return false;
    QCursor::setPos(screen, logical);
    return true;
}

quint32 PortableScreenReader::pixel(const QPoint &at)
{
    const QRect one(at, QSize(1, 1));
    QImage image(1, 1, QImage::Format_RGB32);
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (!physicalGeometry(screen).contains(at))
            continue;
        return grab(screen, one, image, QPoint(0, 0)) ? screenColorFromRgb(image.pixel(0, 0))
                                                      : InvalidColor;
    }
    return InvalidColor;
}

void PortableScreenReader::copyRect(const QRect &rect, QImage &into)
{
    prepare(into, rect.size());
    if (into.isNull())
        return;
    const auto screens = QGuiApplication::screens();
    bool covered = false;
    for (const QScreen *screen : screens) {
        if (physicalGeometry(screen).contains(rect)) {
            covered = true;
            break;
        }
    }
    // Only what lies between or outside the monitors needs the black ground.
    if (!covered)
        into.fill(qRgb(0, 0, 0));
    for (const QScreen *screen : screens) {
        const QRect part = rect & physicalGeometry(screen);
        if (part.isEmpty())
            continue;
        const QPoint at = part.topLeft() - rect.topLeft();
        if (!grab(screen, part, into, at))
            fillBlack(into, QRect(at, part.size()));
    }
}

bool PortableScreenReader::grab(const QScreen *screen, const QRect &part, QImage &into,
                                const QPoint &at)
{
    // grabWindow takes device-independent coordinates relative to the
    // monitor: grab the smallest such rectangle around the physical one, then
    // cut the physical pixels out of it.
    const ScreenScale scale = screenScale(screen);
    const QRect cover = logicalCover(scale, part);
    QScreen *target = const_cast<QScreen *>(screen);
    const QPixmap grabbed
            = target->grabWindow(0, cover.x(), cover.y(), cover.width(), cover.height());
    if (grabbed.isNull())
        return false;
    const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint offset = part.topLeft() - toPhysical(scale, scale.origin + cover.topLeft());
    const QRect source(offset, part.size());
    if (!image.rect().contains(source))
        return false;
    for (int row = 0; row < part.height(); ++row) {
        std::memcpy(reinterpret_cast<QRgb *>(into.scanLine(at.y() + row)) + at.x(),
                    reinterpret_cast<const QRgb *>(image.constScanLine(offset.y() + row))
                            + offset.x(),
                    size_t(part.width()) * sizeof(QRgb));
    }
    return true;
}
