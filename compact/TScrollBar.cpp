/*
 * Handles the Left and Right keys itself as single slider steps and leaves other keys to Qt's
 * scroll bar.
 */
#include "TScrollBar.h"

#include <QKeyEvent>

TScrollBar::TScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{ }

void TScrollBar::keyPressEvent(QKeyEvent *event)
{
    // A right-to-left layout mirrors the horizontal axis, so there the two keys swap their steps.
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    switch (event->key()) {
    case Qt::Key_Left:
        triggerAction(leftToRight ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    case Qt::Key_Right:
        triggerAction(leftToRight ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    default:
        QScrollBar::keyPressEvent(event);
    }
}
