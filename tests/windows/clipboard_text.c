// A second Windows program beside the one under test, as a user's other
// programs meet the clipboard: with no argument it prints the clipboard's
// text (CF_UNICODETEXT) in UTF-8 and ends with 0, or with 1 where there is
// none; "set <text>" puts the text on the clipboard as data first.
#include <windows.h>

#include <stdio.h>
#include <string.h>

// Another program may hold the clipboard open for a moment.
static BOOL openClipboard(HWND owner)
{
    for (int tries = 0; tries < 500; ++tries) {
        if (OpenClipboard(owner))
            return TRUE;
        Sleep(10);
    }
    fprintf(stderr, "cannot open the clipboard\n");
    return FALSE;
}

static int setText(const char *text)
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"clipboard_text", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 NULL, NULL, NULL);
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)units * sizeof(WCHAR));
    if (!owner || units <= 0 || !memory || !openClipboard(owner))
        return 2;
    MultiByteToWideChar(CP_UTF8, 0, text, -1, (WCHAR *)GlobalLock(memory), units);
    GlobalUnlock(memory);
    EmptyClipboard();
    const BOOL set = SetClipboardData(CF_UNICODETEXT, memory) != NULL;
    CloseClipboard();
    DestroyWindow(owner);
    return set ? 0 : 2;
}

static int printText(void)
{
    if (!openClipboard(NULL))
        return 2;
    int status = 1;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const WCHAR *text = data ? (const WCHAR *)GlobalLock(data) : NULL;
    if (text) {
        char utf8[4096];
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
        if (bytes > 0) {
            fputs(utf8, stdout);
            status = 0;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return status;
}

int main(int argc, char **argv)
{
    if (argc == 3 && strcmp(argv[1], "set") == 0)
        return setText(argv[2]);
    return printText();
}
