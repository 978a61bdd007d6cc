#pragma once

#include "screen/ScreenReader.h"
#include "screen/ScreenSnapshot.h"

#include <QList>

// The screen as the loupe and the sampler see it: a frozen snapshot while one
// is held (the pointer is then wherever setCursor last put it), the live
// screen otherwise. Lets them pick from a picture of the screen unchanged.
class SnapshotScreenReader final : public ScreenReader
{
public:
    explicit SnapshotScreenReader(ScreenReader *live);

    void hold(const QList<SnapshotPart> &parts, const QPoint &cursor);
    void release();
    bool holding() const { return m_holding; }
    const QList<SnapshotPart> &parts() const { return m_parts; }
    void setCursor(const QPoint &cursor) { m_cursor = cursor; }

    ScreenReader *live() const { return m_live; }

    bool canReadScreen() override;
    QPoint cursorPos() override;
    bool movePointerBy(int dx, int dy) override;
    quint32 pixel(const QPoint &at) override;
    void copyRect(const QRect &rect, QImage &into) override;
    QPoint cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied) override;

private:
    ScreenReader *m_live;
    QList<SnapshotPart> m_parts;
    QPoint m_cursor;
    bool m_holding = false;
};
