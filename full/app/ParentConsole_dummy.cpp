#include "app/ParentConsole.h"

namespace krapik::pro {

// Standard output and error are the caller's already.
void attachParentConsole() { }

} // namespace krapik::pro
