#pragma once

namespace krapik::pro {

// Call first thing in main(), before the application object exists: a platform
// that cannot start (no display, an unreachable one, no usable plugin) then
// ends the program with one line of ours on standard error and the status
// given, instead of Qt's abort. Qt's own start-up messages are held back until
// screenIsUsable() tells whether the start succeeded.
void guardPlatformStart(int failureStatus = 1);

// Call right after the application object has been created, before any window.
// False, with a message on standard error, when there is no screen or its
// colour depth is below 16 bits (the painters do not work there); the caller
// then ends with status 1.
bool screenIsUsable();

} // namespace krapik::pro
