#include "app/CallerSplit.h"

namespace krapik::pro {

// The clipboard keeps its data after the program has ended: one process does it all.
std::optional<int> splitFromCaller() { return std::nullopt; }

void answerCaller(const CommandAnswer &answer) { printAnswer(answer); }

} // namespace krapik::pro
