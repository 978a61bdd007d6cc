#pragma once

#include <memory>
#include <vector>

class ScreenCapture;
class ScreenReader;

// The ways to take a snapshot of every monitor that this build has, best
// first; `live` serves the first, where the screen can be read live.
std::vector<std::unique_ptr<ScreenCapture>> availableCaptures(ScreenReader *live);
