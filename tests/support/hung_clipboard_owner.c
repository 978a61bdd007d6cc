// A Windows program that puts text on the clipboard by delayed rendering and
// then never renders it: it stops answering its messages, as a hung program
// does. Prints "ready" once the clipboard is its, and sleeps until killed.
#include <windows.h>

#include <stdio.h>

int main(void)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"owner", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL,
                                  NULL);
    // Another program may hold the clipboard open for a moment.
    BOOL opened = FALSE;
    for (int tries = 0; window && !opened && tries < 500; ++tries) {
        opened = OpenClipboard(window);
        if (!opened)
            Sleep(10);
    }
    if (!opened) {
        fprintf(stderr, "cannot open the clipboard\n");
        return 1;
    }
    EmptyClipboard();
    // No data: the owner promises to render it when asked.
    SetClipboardData(CF_UNICODETEXT, NULL);
    CloseClipboard();
    printf("ready\n");
    fflush(stdout);
    // The message loop never runs: WM_RENDERFORMAT is never answered.
    Sleep(INFINITE);
    return 0;
}
