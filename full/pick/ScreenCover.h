#pragma once

#include "pick/ScreenSnapshot.h"

#include <QWidget>

class QFrame;
class QScreen;
class SnapshotScreenReader;
class TMagnifier;

// A frameless full-screen window over one monitor showing that monitor's
// frozen picture, for picking where the screen cannot be read live. Next to
// the pointer it shows the enlarged view the loupe shows, so the user sees it
// even when the main window lies under the cover. A move points the reader at
// the pixel under the pointer; a left click picks it; Escape or a right click
// cancels.
class ScreenCover : public QWidget
{
    Q_OBJECT

public:
    ScreenCover(QScreen *screen, const SnapshotPart &part, SnapshotScreenReader *reader,
                int zoomLevel);

    // The physical desktop pixel under a position in the window.
    QPoint physicalAt(const QPointF &position) const;

    const SnapshotPart &part() const { return m_part; }
    TMagnifier *lens() const { return m_lens; }

    // Where the lens goes for a pointer at `position`: below right of it, or
    // on the other side where the monitor's edge would cut it.
    static QPoint lensPlace(const QPoint &position, const QSize &lens, const QSize &area);

signals:
    void pointerMoved(const QPoint &physical);
    void picked(const QPoint &physical);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void pointAt(const QPointF &position);
    QPointF exact(const QPointF &position) const;

    SnapshotPart m_part;
    SnapshotScreenReader *m_reader;
    qreal m_ratio = 1.0;
    TMagnifier *m_lens = nullptr;
    QFrame *m_crossVertical = nullptr;
    QFrame *m_crossHorizontal = nullptr;
    bool m_leftPressed = false;
    QPointF m_windowPosition{-1, -1};
};
