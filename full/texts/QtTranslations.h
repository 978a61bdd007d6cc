#pragma once

namespace krapik::pro {

// Installs Qt's own Russian texts (the context menus of the fields and scroll
// bars, the buttons of message boxes, the help text). Returns whether they
// were found; the program runs on without them. Call once the application
// object exists.
bool installQtTranslations();

} // namespace krapik::pro
