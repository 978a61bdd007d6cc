#pragma once

#include <QString>

#include <functional>

// How a text put on the clipboard outlives the program.
enum class ClipboardLasting {
    // The system or the session's clipboard manager keeps it: the program may end.
    Kept,
    // It lasts while this program serves it, until another program takes the clipboard.
    Served,
    // It did not get onto the clipboard.
    NotPut,
};

// One way of putting a text on the clipboard for good, picked by
// ClipboardKeeper: the portable PortableClipboardKeeper or one of the
// platform's own (X11ClipboardKeeper, WaylandClipboardKeeper,
// WindowsClipboardKeeper), built only where its platform is
// (full/clipboard/CMakeLists.txt).
class ClipboardKeeperBackend
{
public:
    // Where the text lasts: once, possibly before put() returns.
    using Settled = std::function<void(ClipboardLasting lasting)>;
    // A served text is served no more: another program took the clipboard or
    // emptied it. Once, after Settled said Served.
    using Released = std::function<void()>;

    virtual ~ClipboardKeeperBackend() = default;

    virtual void put(const QString &text, Settled settled, Released released) = 0;
};
