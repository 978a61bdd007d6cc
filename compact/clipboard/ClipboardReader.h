#pragma once

#include "clipboard/ClipboardBackend.h"

#include <QClipboard>
#include <QObject>
#include <QString>

#include <memory>

// Reads the text of the clipboard (or of the X11 selection) without waiting on
// its owner. Qt's own read waits for the owner's answer with the event loop
// stopped, three times five seconds when the owner is hung; here the request
// is sent and the answer taken up when it arrives, so the window stays live.
//
// On X11 the reader (X11ClipboardReader) keeps a connection of its own, opened
// at the first read, and asks the server even for this program's own data.
// On Windows (WindowsClipboardReader) a worker thread reads the clipboard and
// the read gives up when it has not answered in time. Elsewhere no owner can
// keep it waiting: the text is read from QClipboard and handed over at once
// (PortableClipboardReader).
class ClipboardReader : public QObject
{
    Q_OBJECT

public:
    // The text, or nothing when there is no text to paste (none on the
    // clipboard, none the owner will give, or no answer in time): a paste of
    // nothing changes nothing. Text that is there but empty is an empty text.
    using Done = ClipboardBackend::Done;

    // How long a read may take, a transfer in parts included.
    static constexpr int TimeoutMs = ClipboardBackend::TimeoutMs;

    explicit ClipboardReader(QObject *parent = nullptr);
    ~ClipboardReader() override;

    // Starts a read; done runs when it ends, possibly before read() returns.
    // A read still pending is dropped without running its done: a second
    // paste replaces the first instead of waiting behind it.
    void read(QClipboard::Mode mode, Done done);

    bool isPending() const;

private:
    // The first reader this build has that reads this session, the portable one last.
    static std::unique_ptr<ClipboardBackend> connectBackend();

    std::unique_ptr<ClipboardBackend> m_backend;
};
