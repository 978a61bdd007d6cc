#pragma once

#include <QRect>

#include <optional>

class QScreen;

// A monitor's rectangle in physical desktop pixels as the system itself gives
// it, where it does (Windows); elsewhere nothing, and physicalGeometry()
// works it out from Qt's device-independent geometry. Working it out rounds:
// at 150 % the 683 device-independent rows Qt gives a monitor of 1024 rows
// come back as 1025.
std::optional<QRect> systemMonitorArea(const QScreen *screen);
