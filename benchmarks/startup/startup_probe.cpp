// Start-up and memory probe: starts a program on the current X display, times
// exec to the map of its first top-level window (watched on the root window,
// so no polling), then reads its resident memory one second later.
//   startup_probe [--no-warm-up] <runs> <program> [args...]
// Prints one line per run: "<milliseconds> <resident KiB>", after one warm-up
// run unless told otherwise.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

bool runOnce(char **argv, double &milliseconds, long &kib)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return false;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv);
        _exit(127);
    }
    bool mapped = false;
    while (!mapped) {
        xcb_generic_event_t *event = xcb_wait_for_event(connection);
        if (!event)
            break;
        mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
    }
    const auto end = std::chrono::steady_clock::now();
    milliseconds = std::chrono::duration<double, std::milli>(end - start).count();

    std::this_thread::sleep_for(std::chrono::seconds(1)); // the stated moment of the reading
    kib = residentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return mapped;
}

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    const bool warmUp = !(argc > 1 && std::strcmp(argv[1], "--no-warm-up") == 0);
    if (!warmUp)
        ++first;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: startup_probe [--no-warm-up] <runs> <program> [args...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[first]);
    char **program = argv + first + 1;
    double ms = 0;
    long kib = 0;
    if (warmUp && !runOnce(program, ms, kib)) // caches, fonts
        return 1;
    for (int i = 0; i < runs; ++i) {
        if (!runOnce(program, ms, kib))
            return 1;
        std::printf("%.1f %ld\n", ms, kib);
        std::fflush(stdout);
    }
    return 0;
}
