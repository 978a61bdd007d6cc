/*
 * Answers each read from the held snapshot or passes it on to the live reader, with m_holding
 * deciding at every call. hold() switches to the parts and pointer it is given, release() back to
 * the live screen. The live reader is not owned, so it must stay alive as long as this one is
 * used.
 */
#include "screen/SnapshotScreenReader.h"

#include <cstring>

SnapshotScreenReader::SnapshotScreenReader(ScreenReader *live)
    : m_live(live)
{ }

void SnapshotScreenReader::hold(const QList<SnapshotPart> &parts, const QPoint &cursor)
{
    m_parts = parts;
    m_cursor = cursor;
    m_holding = true;
}

void SnapshotScreenReader::release()
{
    // m_cursor keeps its old value, which cursorPos() does not report again until the next hold()
    // replaces it.
    m_parts.clear();
    m_holding = false;
}

bool SnapshotScreenReader::canReadScreen() { return m_holding || m_live->canReadScreen(); }

QPoint SnapshotScreenReader::cursorPos() { return m_holding ? m_cursor : m_live->cursorPos(); }

// Over a snapshot the covers move their own point; the real pointer stays.
bool SnapshotScreenReader::movePointerBy(int dx, int dy)
{
    return !m_holding && m_live->movePointerBy(dx, dy);
}

quint32 SnapshotScreenReader::pixel(const QPoint &at)
{
    if (!m_holding)
        return m_live->pixel(at);
    for (const SnapshotPart &part : m_parts) {
        if (part.area.contains(at))
            return screenColorFromRgb(part.image.pixel(at - part.area.topLeft()));
    }
    return InvalidColor;
}

void SnapshotScreenReader::copyRect(const QRect &rect, QImage &into)
{
    if (!m_holding) {
        m_live->copyRect(rect, into);
        return;
    }
    prepare(into, rect.size());
    if (into.isNull())
        return;
    // A reused image still shows the previous copy, and whatever no part covers must come out
    // black.
    into.fill(qRgb(0, 0, 0));
    for (const SnapshotPart &part : m_parts) {
        const QRect common = rect & part.area;
        if (common.isEmpty())
            continue;
        // The overlap's corner, first within the part's picture, then within `into`: a rect
        // starting at x 1900 over a part at x 1920 reads from column 0 and writes from column 20.
        const QPoint from = common.topLeft() - part.area.topLeft();
        const QPoint to = common.topLeft() - rect.topLeft();
        for (int row = 0; row < common.height(); ++row) {
            // A raw copy, so both images must have 32-bit pixels and the part's picture must fill
            // its area.
            std::memcpy(reinterpret_cast<QRgb *>(into.scanLine(to.y() + row)) + to.x(),
                        reinterpret_cast<const QRgb *>(part.image.constScanLine(from.y() + row))
                                + from.x(),
                        size_t(common.width()) * sizeof(QRgb));
        }
    }
}

QPoint SnapshotScreenReader::cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied)
{
    if (!m_holding)
        return m_live->cursorPosWithCopy(guess, into, copied);
    // `into` stays untouched, so a caller that wants the picture has to ask copyRect for it.
    copied = false;
    return m_cursor;
}
