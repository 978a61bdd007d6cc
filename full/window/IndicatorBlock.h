#pragma once

#include <QFrame>

class ClickableLabel;

// The indicator block, panel pnlBorderColor: the surround pnlBW, the frame
// ring pnlColorOutside on it and the inner square pnlColorInside with the
// letter "A". The three report the mouse through ClickableLabel's signals.
class IndicatorBlock : public QFrame
{
    Q_OBJECT

public:
    explicit IndicatorBlock(QWidget *window);

    ClickableLabel *pnlBW = nullptr;
    ClickableLabel *pnlColorOutside = nullptr;
    ClickableLabel *pnlColorInside = nullptr;

    // Paints indicator 1 (frame), 2 (background) or 3 (text); other numbers paint nothing.
    void paintIndicator(int block, const QColor &color);

    bool surroundIsBlack() const;
    void setSurroundBlack(bool black);
};
