#include "ParentConsole.h"

#include <windows.h>

#include <cstdio>

namespace {

bool handleUsable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Gives the console its own code page back when the program ends, after what
// the program wrote has reached it.
struct ConsoleCodePage
{
    UINT page = GetConsoleOutputCP();
    ~ConsoleCodePage()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        SetConsoleOutputCP(page);
    }
};

} // namespace

namespace krapik::compact {

void attachParentConsole()
{
    // A handle passed by the caller (a redirection, a pipe) wins: it is where
    // the caller reads. Only the missing ones go to the parent's console.
    const bool output = handleUsable(STD_OUTPUT_HANDLE);
    const bool error = handleUsable(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!error)
        std::freopen("CONOUT$", "w", stderr);
    // The texts are UTF-8 (the program's code page); the console shows them
    // as such while the program writes, and gets its own page back after.
    static const ConsoleCodePage previous;
    SetConsoleOutputCP(CP_UTF8);
}

} // namespace krapik::compact
