#pragma once

#include "window/IndicatorControls.h"

#include <QFrame>

// The indicator block, panel pnlBorderColor: the surround pnlBW, the frame
// ring pnlColorOutside on it and the inner square pnlColorInside with the
// letter "A". Each takes the mouse as a button (ClickableLabel): nothing
// reaches the panel underneath.
class IndicatorBlock : public QFrame, public IndicatorControls
{
    Q_OBJECT

public:
    explicit IndicatorBlock(QWidget *window);

    // Paints one Indicator: the frame's ring, the background of the inner
    // square or the colour of its letter. Numbers outside 1..3 paint nothing.
    void paintIndicator(int block, const QColor &color);

    bool surroundIsBlack() const;
    void setSurroundBlack(bool black);

signals:
    // Only the ring that the frame leaves free reaches the surround.
    void surroundClicked();
    void surroundDoubleClicked();
    void frameClicked();
    // Left releases wherever they happen, the other buttons' over the square.
    void innerReleased(Qt::MouseButton button);
};
