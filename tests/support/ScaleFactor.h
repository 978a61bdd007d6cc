#pragma once

// The scale factor a test runs at: QT_SCALE_FACTOR, which krapik_add_test's
// SCALE option sets (cmake/KrapikTesting.cmake); 1 where it is not set.
#include <QString>
#include <QtGlobal>

inline qreal testScaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}
