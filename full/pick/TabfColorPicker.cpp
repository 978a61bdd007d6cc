#include "pick/TabfColorPicker.h"

#include "screen/ScreenReader.h"

TabfColorPicker::TabfColorPicker(ScreenReader *screen, QObject *parent)
    : QObject(parent),
      m_screen(screen ? screen : &ScreenReader::system())
{
    m_timer.setParent(this);
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A session that hides the screen would make every reading white:
        // better no tick than a colour nobody pointed at.
        if (m_enabled && m_screen->canReadScreen())
            emit OnTimer(this);
    });
}

void TabfColorPicker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateTimer();
}

void TabfColorPicker::setInterval(int interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    updateTimer();
}

void TabfColorPicker::updateTimer()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0) {
        m_timer.setInterval(m_interval);
        m_timer.start();
    }
}

quint32 TabfColorPicker::ColorUnderCursor() const { return m_screen->pixel(m_screen->cursorPos()); }
