#include "screen/MonitorArea.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>

#include <windows.h>

namespace {

BOOL CALLBACK addMonitor(HMONITOR, HDC, LPRECT area, LPARAM list)
{
    reinterpret_cast<QList<QRect> *>(list)->append(
            QRect(QPoint(area->left, area->top), QPoint(area->right - 1, area->bottom - 1)));
    return TRUE;
}

} // namespace

std::optional<QRect> systemMonitorArea(const QScreen *screen)
{
    // On Qt's offscreen platform the screens are not Windows' monitors.
    if (!screen || QGuiApplication::platformName() != QLatin1String("windows"))
        return std::nullopt;
    QList<QRect> monitors;
    if (!EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors)))
        return std::nullopt;
    // Qt keeps each monitor's corner where Windows has it, in both kinds of pixel.
    const QPoint corner = screen->geometry().topLeft();
    for (const QRect &monitor : std::as_const(monitors)) {
        if (monitor.topLeft() == corner)
            return monitor;
    }
    return std::nullopt;
}
