#pragma once

#include <QSlider>

// A horizontal track bar that tells the user's moves from the program's
// writes: setPosition and setBounds never emit userMoved, whatever they do to
// the position; dragging, clicking the track, keys and the wheel always do.
// valueChanged keeps Qt's meaning (every change, whoever made it).
class TrackBar : public QSlider
{
    Q_OBJECT

public:
    // Line step 1, page step 16, no tick marks, keeps the focus on click and Tab.
    TrackBar(int minimum, int maximum, int position, QWidget *parent = nullptr);

    // Both clamp like any slider (a position outside the bounds is stored as
    // the nearer bound) and stay silent towards userMoved.
    void setPosition(int position);
    void setBounds(int minimum, int maximum);

signals:
    void userMoved(int position);

private:
    bool m_programWrite = false;
};
