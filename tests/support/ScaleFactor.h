#pragma once

// The scale factor a test runs at: QT_SCALE_FACTOR, which krapik_add_test's
// SCALE option sets (cmake/KrapikTesting.cmake), or else the Windows scale the
// windows tier runs the programs at under Wine (KRAPIK_WINE_SCALE, in per cent:
// krapik_wine_slot's SCALE, cmake/KrapikWine.cmake); 1 where neither is set.
#include <QString>
#include <QtGlobal>

inline qreal testScaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (ok)
        return factor;
    const int percent = qEnvironmentVariableIntValue("KRAPIK_WINE_SCALE", &ok);
    return ok ? percent / 100.0 : 1.0;
}
