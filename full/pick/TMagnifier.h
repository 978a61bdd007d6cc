#pragma once

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class ScreenReader;

// The screen loupe: an enlarged copy of a small rectangle of the screen.
// While active, a timer recaptures the rectangle around the pointer every
// Interval milliseconds; while inactive the view stays on the last capture.
// ZoomLevel is the number of screen rows captured (2 * ZoomLevel + 1
// columns), so a larger value shows more of the screen, less enlarged.
class TMagnifier : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ZoomLevel READ ZoomLevel WRITE setZoomLevel)
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Active READ Active WRITE setActive)

public:
    // screen: nullptr reads the real screen.
    explicit TMagnifier(ScreenReader *screen = nullptr, QWidget *parent = nullptr);
    ~TMagnifier() override;

    int ZoomLevel() const { return m_zoomLevel; }
    // 0 or less stores 1. Recaptures at once around the previous centre.
    void setZoomLevel(int zoomLevel);

    int Interval() const { return m_interval; }
    // Restarts the timer only when active; 0 or less never ticks.
    void setInterval(int interval);

    bool Active() const { return m_active; }
    // Captures nothing by itself: the first capture comes one interval later.
    void setActive(bool active);

    // The timer's work: recentre on the pointer (unless a zoom write asked to
    // keep the centre once), copy the source rectangle, stretch it onto the
    // work bitmap and repaint at once.
    void CaptureScreen();

    // Brings the work bitmap in line with the widget's size and the capture
    // bitmap with ZoomLevel. Captures nothing.
    void ResizeBuffers();

    // Read-only views of the state, for the window and for tests.
    const QImage &WorkBitmap() const { return m_workBitmap; }
    const QImage &CaptureBitmap() const { return m_captureBitmap; }
    int SourceWidth() const { return m_sourceWidth; }
    int SourceHeight() const { return m_sourceHeight; }
    QPoint Center() const { return m_center; }
    bool FollowCursor() const { return m_followCursor; }
    // The screen rectangle the next capture copies around Center().
    QRect SourceRect() const;
    bool TimerRunning() const { return m_timer->isActive(); }

    QSize sizeHint() const override { return QSize(192, 96); }

signals:
    // Every press and release; x, y in the widget. A left press keeps the
    // mouse (the release arrives wherever the pointer is); a right or middle
    // release outside the widget is not reported unless the left button is
    // still held.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void newCaptureBitmap();
    bool captured(const QMouseEvent *event) const;

    ScreenReader *m_screen = nullptr;
    QTimer *m_timer = nullptr;
    QImage m_workBitmap;
    QImage m_captureBitmap;
    int m_zoomLevel = 1;
    int m_interval = 100;
    bool m_active = false;
    int m_sourceWidth = 3;
    int m_sourceHeight = 1;
    QPoint m_center{320, 240};
    bool m_followCursor = true;
    bool m_clickPending = false;
};
