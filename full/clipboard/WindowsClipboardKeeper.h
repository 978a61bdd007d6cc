#pragma once

#include "clipboard/ClipboardKeeperBackend.h"

#include <memory>

// The clipboard on Windows: the text goes on it as data (CF_UNICODETEXT in
// memory handed to the system), not rendered on request, so the system keeps
// it after the program has ended and nothing of the program has to stay.
// Qt's own clipboard would offer it through OLE, rendered by the program.
class WindowsClipboardKeeper final : public ClipboardKeeperBackend
{
public:
    // A keeper where the program shows on Windows' own platform, or nothing
    // (the offscreen platform keeps a clipboard of its own).
    static std::unique_ptr<WindowsClipboardKeeper> connect();

    void put(const QString &text, Settled settled, Released released) override;

    // How long another program may hold the clipboard open before the text is given up.
    static constexpr int TimeoutMs = 1000;

private:
    WindowsClipboardKeeper() = default;
};
