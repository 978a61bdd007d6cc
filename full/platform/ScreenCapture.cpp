/*
 * Defines the destructor out of line, with the default member-by-member cleanup.
 */
#include "ScreenCapture.h"

ScreenCapture::~ScreenCapture() = default;
