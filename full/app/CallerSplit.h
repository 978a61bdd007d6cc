#pragma once

#include "app/CommandAnswer.h"

#include <optional>

namespace krapik::pro {

// "krapik-pro --pick --copy" gives its caller the answer as soon as the pick
// ends, while where the clipboard lasts only as long as a program serves it
// (X11, Wayland) a part of the program stays behind to serve it, holding
// nothing of the caller's: no terminal, no standard stream, no working
// folder. Where the system keeps the text itself (Windows) nothing splits.

// Call before anything starts a thread: before the application object and
// anything else that might. Where the program splits, the part the caller
// waits for gets the answer, prints it and returns its status here; the
// other part, which picks, gets nothing and goes on. Where nothing splits,
// nothing is returned.
std::optional<int> splitFromCaller();

// Gives the caller the answer: sent to the waiting part, or printed where
// nothing split. From then on the picking part is on its own.
void answerCaller(const CommandAnswer &answer);

} // namespace krapik::pro
