#pragma once

namespace krapik::compact {

// Standard output and error reach the console of the command line that started
// the program, where the system gave it none of its own (a windowed program on
// Windows started from a console). Elsewhere there is nothing to do.
void attachParentConsole();

} // namespace krapik::compact
