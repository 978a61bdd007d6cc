#pragma once

class QString;

namespace krapik::compact {

// The version the program reports; the Windows version resource carries the same.
QString applicationVersion();

// Sets the application's title ("Крапик"), its name, version, desktop entry
// id.
// Call once the application object exists, before any window is created.
void applyApplicationInfo();

// The windows' icon, drawn from SVG at every size the platform asks for: not
// needed for the first frame, so the program sets it once that frame is up.
void applyApplicationIcon();

} // namespace krapik::compact
