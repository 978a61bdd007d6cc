#pragma once

class QString;

namespace krapik::compact {

// The version the program reports; the Windows version resource carries the same.
QString applicationVersion();

// Installs Qt's own Russian texts (context menus of the fields and scroll
// bars, the buttons of message boxes). Returns whether they were found; the
// program runs on without them. Call once the application object exists.
bool installQtTranslations();

// Sets the application's title ("Крапик"), its name, version, desktop entry
// id.
// Call once the application object exists, before any window is created.
void applyApplicationInfo();

// The windows' icon, drawn from SVG at every size the platform asks for: not
// needed for the first frame, so the program sets it once that frame is up.
void applyApplicationIcon();

} // namespace krapik::compact
