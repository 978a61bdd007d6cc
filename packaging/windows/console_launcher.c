/* The console face of a windowed program: krapik.com beside krapik.exe,
 * krapik-pro.com beside krapik-pro.exe (one source, built once for each).
 *
 * A cmd or PowerShell prompt does not wait for a GUI program: its output
 * would come after the next prompt and its exit status would be lost. Typed
 * as "krapik-pro", the name finds this console program first (PATHEXT tries
 * .COM before .EXE), which starts the .exe of the same name beside it with the
 * same arguments and standard handles, waits for it and ends with its status.
 * Explorer, the Start menu and shortcuts start the .exe itself: no console.
 *
 * The windowed program has no console, so Ctrl+C (or closing the console)
 * reaches only this launcher, which ends the program with status 1, the
 * status of a cancelled pick; the system takes the program's windows with it.
 * A job object ends it too should the launcher itself be killed. */

#include <windows.h>

#include <wchar.h>

/* The status of a cancelled pick, given to a program ended by Ctrl+C. */
enum { CANCELLED_STATUS = 1 };
/* No program to start: cmd's own status for a command it cannot find. */
enum { NOT_STARTED_STATUS = 9009 };

static HANDLE program;

static BOOL WINAPI onConsoleControl(DWORD event)
{
    (void)event;
    /* Fails harmlessly when the program has just ended by itself: its own
     * status stands. */
    TerminateProcess(program, CANCELLED_STATUS);
    return TRUE;
}

/* The arguments as typed, after the launcher's own name, read as
 * CommandLineToArgvW reads the first one: quoted up to the next quote,
 * otherwise up to the first blank. Passed on untouched. */
static const wchar_t *argumentsAfterName(const wchar_t *line)
{
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    return line;
}

/* The program beside the launcher: the launcher's path with ".exe" for its
 * extension. False when the path does not fit. */
static BOOL programPath(wchar_t *path, DWORD size)
{
    const DWORD length = GetModuleFileNameW(NULL, path, size);
    if (length == 0 || length + 5 > size)
        return FALSE;
    wchar_t *name = wcsrchr(path, L'\\');
    wchar_t *dot = wcsrchr(name ? name : path, L'.');
    wcscpy(dot ? dot : path + length, L".exe");
    return TRUE;
}

/* A line on standard error: on a console as text, elsewhere as UTF-8. */
static void complain(const wchar_t *text)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written;
    if (WriteConsoleW(error, text, (DWORD)wcslen(text), &written, NULL))
        return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char *bytes = size > 1 ? HeapAlloc(GetProcessHeap(), 0, (SIZE_T)size) : NULL;
    if (bytes && WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, size, NULL, NULL) == size)
        WriteFile(error, bytes, (DWORD)(size - 1), &written, NULL);
}

static void inheritable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE)
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

int wmain(void)
{
    static wchar_t path[32768];
    if (!programPath(path, sizeof path / sizeof *path)) {
        complain(L"Не удалось найти программу рядом с этим файлом.\r\n");
        return NOT_STARTED_STATUS;
    }

    /* Quoted, then the arguments as they came. */
    const wchar_t *arguments = argumentsAfterName(GetCommandLineW());
    const size_t length = wcslen(path) + wcslen(arguments) + 3;
    wchar_t *line = HeapAlloc(GetProcessHeap(), 0, length * sizeof *line);
    if (!line)
        return NOT_STARTED_STATUS;
    line[0] = L'"';
    wcscpy(line + 1, path);
    wcscat(line, L"\"");
    wcscat(line, arguments);

    /* The caller's console, file or pipe is the program's standard output:
     * what it prints goes where the caller reads, in order. */
    inheritable(STD_INPUT_HANDLE);
    inheritable(STD_OUTPUT_HANDLE);
    inheritable(STD_ERROR_HANDLE);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

    /* Killed with the launcher; what the program itself starts (a browser for
     * the about panel's link) leaves the job and stays. */
    const HANDLE job = CreateJobObjectW(NULL, NULL);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits;
        ZeroMemory(&limits, sizeof limits);
        limits.BasicLimitInformation.LimitFlags
                = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }

    PROCESS_INFORMATION started;
    if (!CreateProcessW(path, line, NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL, &startup,
                        &started)) {
        const DWORD error = GetLastError();
        const size_t size = wcslen(path) + 100;
        wchar_t *text = HeapAlloc(GetProcessHeap(), 0, size * sizeof *text);
        if (text) {
            swprintf(text, size, L"Не удалось запустить %ls (ошибка %lu).\r\n", path, error);
            complain(text);
        }
        return NOT_STARTED_STATUS;
    }
    program = started.hProcess;
    if (job)
        AssignProcessToJobObject(job, program);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);

    /* The program prints UTF-8 (its code page); a console shows it as such
     * while the program runs and gets its own page back after. */
    const UINT consolePage = GetConsoleOutputCP();
    if (consolePage)
        SetConsoleOutputCP(CP_UTF8);
    /* The window of a program started from the prompt comes to the front. */
    AllowSetForegroundWindow(started.dwProcessId);
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);

    WaitForSingleObject(program, INFINITE);
    DWORD status = CANCELLED_STATUS;
    GetExitCodeProcess(program, &status);
    if (consolePage)
        SetConsoleOutputCP(consolePage);
    return (int)status;
}
