#pragma once

#include "screen/ScreenSnapshot.h"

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
// cancels. The arrow keys move the point by one physical pixel (Shift: ten),
// which reaches pixels a whole logical pointer position cannot; Enter or
// Space picks it. The wheel asks for a stronger or weaker zoom.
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

    // Points the reader at a physical pixel of this monitor from the
    // keyboard: the lens and its crosshair go there, and a marker on the
    // picture shows the pixel, since the pointer itself stays where it is.
    void showPoint(const QPoint &physical);
    // The point went to another monitor: no lens and no marker here.
    void hidePoint();
    // Whether the keys lead: the marker shows their point, and the pointer
    // takes over again only once it moves.
    bool keyAimed() const { return m_keyAimed; }

signals:
    // The point moved here, led by the pointer or by the keys.
    void pointerMoved(const QPoint &physical);
    void picked(const QPoint &physical);
    void cancelled();
    // A key moved the point onto another monitor's pixel.
    void aimedOutside(const QPoint &physical);
    // The wheel turned by whole notches: up (positive) magnifies more.
    void zoomStepped(int steps);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void aim(const QPoint &physical, const QPointF &position);
    void pointerAt(const QPointF &position);
    void moveByKey(const QPoint &step);
    QPointF positionOf(const QPoint &physical) const;
    QRect markerArea(const QPoint &physical) const;
    QPointF exact(const QPointF &position) const;

    SnapshotPart m_part;
    SnapshotScreenReader *m_reader;
    qreal m_ratio = 1.0;
    TMagnifier *m_lens = nullptr;
    QFrame *m_crossVertical = nullptr;
    QFrame *m_crossHorizontal = nullptr;
    bool m_leftPressed = false;
    QPointF m_windowPosition{-1, -1};
    // Where the pointer last aimed, so that a report of a pointer that did
    // not move leaves a key-moved point alone.
    QPointF m_pointerPosition{-1, -1};
    bool m_keyAimed = false;
    QPoint m_keyPoint;
    // Eighths of a degree not yet a whole notch (high-resolution wheels).
    int m_wheelRest = 0;
};
