/*
 * Defaults for capture ways without a picker: none offered, colour untouched.
 */
#include "pick/ScreenCapture.h"

ScreenCapture::~ScreenCapture() = default;

bool ScreenCapture::offersPickColor()
{
    return false;
}

bool ScreenCapture::pickColor(QColor &)
{
    return false;
}
