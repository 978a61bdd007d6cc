/*
 * Supplies the defaults a reader inherits unless it overrides them, and the helpers that size and
 * blacken a target image.
 */
#include "screen/ScreenReader.h"

#include <algorithm>

ScreenReader::~ScreenReader() = default;

bool ScreenReader::canReadScreen() { return true; }

bool ScreenReader::movePointerBy(int, int) { return false; }

QPoint ScreenReader::cursorPosWithCopy(const QRect &, QImage &, bool &copied)
{
    // Tells the caller that the image was left untouched.
    copied = false;
    return cursorPos();
}

QImage ScreenReader::grab(const QRect &rect)
{
    QImage image;
    copyRect(rect, image);
    return image;
}

void ScreenReader::prepare(QImage &into, const QSize &size)
{
    // A matching image is reused; a negative side becomes 0, which yields a null image.
    if (into.size() != size || into.format() != QImage::Format_RGB32)
        into = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
}

void ScreenReader::fillBlack(QImage &into, const QRect &area)
{
    // Clipped to the image, so no write lands outside it; an empty overlap runs no rows.
    const QRect r = area & into.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(into.scanLine(y));
        std::fill(line + r.left(), line + r.left() + r.width(), qRgb(0, 0, 0));
    }
}
