#include "clipboard/WindowsClipboardReader.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QString>

#include <cwchar>
#include <mutex>
#include <system_error>
#include <thread>

#include <windows.h>

struct WindowsClipboardReader::Shared
{
    std::mutex mutex;
    WindowsClipboardReader *reader = nullptr; // null once the reader is gone
};

namespace {

// More than any field can hold: given up rather than copied.
constexpr SIZE_T MaxBytes = 64 * 1024 * 1024;

// Runs on the worker thread. Another program may hold the clipboard open for
// a moment: opening is tried again until the read's time is over.
std::optional<QString> readClipboardText(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!OpenClipboard(nullptr)) {
        if (deadline.hasExpired())
            return std::nullopt;
        Sleep(10);
    }
    std::optional<QString> text;
    // A delayed-rendered text is asked of its owner here: this is where a
    // hung owner keeps the worker waiting. A refusal gives no data.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const SIZE_T bytes = GlobalSize(data);
        if (bytes <= MaxBytes) {
            if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) {
                // The text ends at its first NUL, or at the end of its memory.
                const size_t length = wcsnlen(units, bytes / sizeof(wchar_t));
                text = QString::fromWCharArray(units, qsizetype(length));
                GlobalUnlock(data);
            }
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

std::unique_ptr<WindowsClipboardReader> WindowsClipboardReader::connect()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    return std::unique_ptr<WindowsClipboardReader>(new WindowsClipboardReader);
}

WindowsClipboardReader::WindowsClipboardReader()
    : m_shared(std::make_shared<Shared>())
{
    m_shared->reader = this;
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { finish(std::nullopt); });
}

WindowsClipboardReader::~WindowsClipboardReader()
{
    // A worker still running keeps the shared state alive and finds no reader.
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->reader = nullptr;
}

void WindowsClipboardReader::read(QClipboard::Mode mode, Done done)
{
    m_done = nullptr; // a pending read is dropped
    if (mode != QClipboard::Clipboard || (m_working && !m_pending)) {
        // Windows has no selection; and a worker stuck past its time on a
        // hung owner would only make this read wait as long.
        m_timer.stop();
        m_pending = false;
        done(std::nullopt);
        return;
    }
    m_done = std::move(done);
    if (m_pending)
        return; // the worker under way answers this read, within the same time
    m_pending = true;
    m_timer.start(TimeoutMs);
    startWorker();
}

bool WindowsClipboardReader::isPending() const { return m_pending; }

void WindowsClipboardReader::startWorker()
{
    m_working = true;
    try {
        std::thread([shared = m_shared] {
            const std::optional<QString> text = readClipboardText(TimeoutMs);
            const std::lock_guard<std::mutex> lock(shared->mutex);
            if (WindowsClipboardReader *reader = shared->reader)
                QMetaObject::invokeMethod(
                        reader, [reader, text] { reader->workerDone(text); }, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error &) {
        m_working = false;
        finish(std::nullopt);
    }
}

void WindowsClipboardReader::workerDone(const std::optional<QString> &text)
{
    m_working = false;
    finish(text);
}

void WindowsClipboardReader::finish(const std::optional<QString> &text)
{
    if (!m_pending)
        return;
    m_timer.stop();
    m_pending = false;
    Done done = std::move(m_done);
    m_done = nullptr;
    // done may start the next read: the state is clear by now.
    if (done)
        done(text);
}
