#include "screen/MonitorArea.h"

// Elsewhere Qt's geometry is all there is to go by.
std::optional<QRect> systemMonitorArea(const QScreen *) { return std::nullopt; }
