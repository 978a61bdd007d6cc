#pragma once

#include <QObject>
#include <QTimer>

class ScreenReader;

// The screen sampler: a timer that ticks on the GUI thread while it is
// enabled, and a read of the colour of the screen pixel under the pointer.
class TabfColorPicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)

public:
    // screen: nullptr reads the real screen.
    explicit TabfColorPicker(ScreenReader *screen = nullptr, QObject *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    // Switching on ticks first one interval later; switching off stops at once.
    // No tick comes while the screen cannot be read.
    void setEnabled(bool enabled);

    int Interval() const { return m_interval; }
    // Milliseconds; 0 or less never ticks. A running sampler restarts.
    void setInterval(int interval);

    // The colour of the screen pixel under the pointer now: 0x00BBGGRR, or
    // 0xFFFFFFFF when it cannot be read.
    quint32 ColorUnderCursor() const;

signals:
    void OnTimer(QObject *sender);

private:
    void updateTimer();

    ScreenReader *m_screen;
    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 100;
};
