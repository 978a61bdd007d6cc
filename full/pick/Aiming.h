#pragma once

#include <QColor>
#include <QPoint>
#include <Qt>

#include <cstdint>
#include <optional>

// How a pick aims at one pixel, the same on the frozen covers and during the
// live drag from the loupe: the arrow keys' step, and the colour of the marks
// drawn over the aimed pixel.
namespace krapik {

// The step of an arrow key in physical pixels: one, or ten with Shift (other
// modifiers change nothing). Nothing for any other key.
std::optional<QPoint> arrowStep(int key, Qt::KeyboardModifiers modifiers);

// The colour that shows on a screen colour (0x00BBGGRR), for the crosshair
// and the marker: every channel turned over. The top byte is ignored, so an
// unreadable pixel gives black.
QColor inverseColor(std::uint32_t screenColor);

} // namespace krapik
