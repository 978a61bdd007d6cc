#pragma once

#include <QString>

namespace krapik::compact {

// The end of --help: how the system's own command line meets the program and
// where to read more, starting with an empty line.
QString platformHelp();

} // namespace krapik::compact
