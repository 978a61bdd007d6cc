#pragma once

#include <QClipboard>
#include <QString>

#include <functional>
#include <optional>

// One way of reading the clipboard's text, picked by ClipboardReader: the
// portable PortableClipboardReader or, where the platform lets an owner keep
// Qt's read waiting, a reader of the platform's own that never waits
// (X11ClipboardReader, WindowsClipboardReader), built only where its platform
// is (compact/CMakeLists.txt).
class ClipboardBackend
{
public:
    // The text, or nothing when there is no text to paste: the clipboard is
    // empty, holds no text (a picture), its owner refuses text or answers
    // with data of another type, or does not answer in time. Text that is
    // there but empty is an empty text.
    using Done = std::function<void(const std::optional<QString> &text)>;

    // How long a read may take, a transfer in parts included.
    static constexpr int TimeoutMs = 1000;

    virtual ~ClipboardBackend() = default;

    // Starts a read; done runs when it ends, possibly before read() returns.
    // A read still pending is dropped without running its done.
    virtual void read(QClipboard::Mode mode, Done done) = 0;

    virtual bool isPending() const = 0;
};
