/*
 * Turns arrow keys into pixel steps and a screen colour into its contrasting mark colour, without
 * keeping any state.
 */
#include "pick/Aiming.h"

#include "color/ColorValue.h"

namespace krapik {

std::optional<QPoint> arrowStep(int key, Qt::KeyboardModifiers modifiers)
{
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-step, 0);
    case Qt::Key_Right:
        return QPoint(step, 0);
    case Qt::Key_Up:
        return QPoint(0, -step);
    case Qt::Key_Down:
        return QPoint(0, step);
    default:
        return std::nullopt;
    }
}

QColor inverseColor(std::uint32_t screenColor)
{
    const Channels color = ChannelsOf(screenColor);
    // Pure red, 0x000000FF, becomes (0, 255, 255), and white becomes black.
    return QColor(255 - color.r, 255 - color.g, 255 - color.b);
}

} // namespace krapik
