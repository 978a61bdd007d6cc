#pragma once

class QString;

namespace krapik::compact {

// The version the program reports; the Windows version resource carries the same.
QString applicationVersion();

// Sets the application's title ("Крапик"), its name, version and icon.
// Call once the application object exists, before any window is created.
void applyApplicationInfo();

} // namespace krapik::compact
