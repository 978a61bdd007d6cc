#include "ParentConsole.h"

namespace krapik::compact {

// Standard output and error are the caller's already.
void attachParentConsole() { }

} // namespace krapik::compact
