/*
 * Wraps a slider so that one flag, raised around the program's own writes, decides whether a value
 * change is also reported as the user's.
 */
#include "controls/TrackBar.h"

TrackBar::TrackBar(int minimum, int maximum, int position, QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(16);
    setValue(position);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    // Connected after the first value, so that building the bar tells nobody.
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (!m_programWrite)
            emit userMoved(position);
    });
}

void TrackBar::setPosition(int position)
{
    // valueChanged is emitted inside setValue, so the flag must be up before the call and down
    // after it.
    m_programWrite = true;
    setValue(position);
    m_programWrite = false;
}

void TrackBar::setBounds(int minimum, int maximum)
{
    // Narrowing the range can move the position, which would otherwise count as a user's move.
    m_programWrite = true;
    setMinimum(minimum);
    setMaximum(maximum);
    m_programWrite = false;
}
