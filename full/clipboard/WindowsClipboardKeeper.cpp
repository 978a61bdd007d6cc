#include "clipboard/WindowsClipboardKeeper.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QString>

#include <cstring>
#include <string>

#include <windows.h>

namespace {

// The clipboard's owner for the moment of the write: with no window,
// EmptyClipboard leaves no owner, and SetClipboardData may then fail.
class MessageWindow
{
public:
    MessageWindow()
        : m_window(CreateWindowExW(0, L"STATIC", L"krapik-pro clipboard", 0, 0, 0, 0, 0,
                                   HWND_MESSAGE, nullptr, nullptr, nullptr))
    { }
    ~MessageWindow()
    {
        if (m_window)
            DestroyWindow(m_window);
    }
    MessageWindow(const MessageWindow &) = delete;
    MessageWindow &operator=(const MessageWindow &) = delete;

    HWND handle() const { return m_window; }

private:
    HWND m_window;
};

// The text and its NUL in movable memory, which the system owns once the
// clipboard has taken it.
HGLOBAL textMemory(const QString &text)
{
    const std::wstring units = text.toStdWString();
    const SIZE_T bytes = (units.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return nullptr;
    void *target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(target, units.c_str(), bytes);
    GlobalUnlock(memory);
    return memory;
}

bool writeText(const QString &text)
{
    const MessageWindow owner;
    // Another program may hold the clipboard open for a moment.
    const QDeadlineTimer deadline(WindowsClipboardKeeper::TimeoutMs);
    while (!OpenClipboard(owner.handle())) {
        if (deadline.hasExpired())
            return false;
        Sleep(10);
    }
    bool written = false;
    if (EmptyClipboard()) {
        if (HGLOBAL memory = textMemory(text)) {
            written = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            if (!written)
                GlobalFree(memory);
        }
    }
    CloseClipboard();
    return written;
}

} // namespace

std::unique_ptr<WindowsClipboardKeeper> WindowsClipboardKeeper::connect()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    return std::unique_ptr<WindowsClipboardKeeper>(new WindowsClipboardKeeper);
}

void WindowsClipboardKeeper::put(const QString &text, Settled settled, Released)
{
    settled(writeText(text) ? ClipboardLasting::Kept : ClipboardLasting::NotPut);
}
