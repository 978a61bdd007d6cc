/*
 * Fallbacks for readers that override only the essentials, built on cursorPos and copyRect.
 */
#include "pick/ScreenReader.h"

ScreenReader::~ScreenReader() = default;

bool ScreenReader::canReadScreen()
{
    return true;
}

bool ScreenReader::movePointerBy(int, int)
{
    return false;
}

QPoint ScreenReader::cursorPosWithCopy(const QRect &, QImage &, bool &copied)
{
    // False makes the caller fetch the rectangle through copyRect.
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
    // A matching image keeps its buffer; negative sides clamp to 0, giving a null image.
    if (into.size() != size || into.format() != QImage::Format_RGB32)
        into = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
}
