#pragma once

#include <thread>

namespace krapik::compact {

// Reading fontconfig's configuration is the largest single piece of work
// before the first frame (several milliseconds of XML), and nothing else waits
// for it until the first text is laid out. Started before the application
// object, it runs on another core while Qt connects to the display and loads
// its plugins; wait() before the window is built. fontconfig publishes its
// configuration atomically, so Qt calling it meanwhile is safe (only
// wasted). Does nothing where fontconfig is not used.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace krapik::compact
