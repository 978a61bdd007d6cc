#pragma once

#include "clipboard/ClipboardBackend.h"

#include <QObject>
#include <QTimer>

#include <memory>

// The clipboard on Windows. Reading text that its owner renders only when
// asked sends the owner a message and waits for its answer, so a hung owner
// would freeze the thread that reads: a worker thread reads, and the read
// gives up when the worker has not answered in time. Only CF_UNICODETEXT is
// text (the system converts the other text formats to it).
//
// At most one worker at a time: one stuck on a hung owner is left to finish
// when the owner answers or dies, never joined, and a read started while it is
// stuck gives up at once.
class WindowsClipboardReader final : public QObject, public ClipboardBackend
{
public:
    // A reader where the program shows on Windows' own platform, or nothing
    // (the offscreen platform keeps a clipboard of its own).
    static std::unique_ptr<WindowsClipboardReader> connect();

    ~WindowsClipboardReader() override;

    void read(QClipboard::Mode mode, Done done) override;
    bool isPending() const override;

private:
    struct Shared;

    WindowsClipboardReader();

    void startWorker();
    void workerDone(const std::optional<QString> &text);
    void finish(const std::optional<QString> &text);

    // What the worker may still reach once this reader is gone.
    std::shared_ptr<Shared> m_shared;
    QTimer m_timer;
    Done m_done;
    bool m_pending = false;
    bool m_working = false; // a worker runs, perhaps past its time
};
