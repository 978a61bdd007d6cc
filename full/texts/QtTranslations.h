#pragma once

// Installs Qt's own Russian texts (the context menus of the fields and the
// help text). Returns whether they were found; the program runs on without
// them. Call once the application object exists.
bool installQtTranslations();
