/*
 * Copies the picture of each output from the compositor into shared memory and turns it into a
 * QImage. connect() opens a separate display connection and keeps it for later calls; the registry
 * handler binds what the compositor announces. capture() then runs captureOutput() for one output
 * after another: the frame's events fill a Frame, a SharedBuffer is made to the announced size,
 * the copy is requested and frameImage() converts the result. The waiting goes through
 * dispatchUntil(), which handles events until a flag set by a handler turns true or the deadline
 * passes.
 */
#include "capture/WaylandScreencopy.h"

#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <QDeadlineTimer>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {

struct Output
{
    wl_output *output = nullptr;
    quint32 global = 0;
    QString name;

    ~Output()
    {
        // The release request exists only from a certain wl_output version on; an older binding
        // can only drop the proxy on this side.
        if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(output);
        else
            wl_output_destroy(output);
    }
};

// One frame's progress, filled by the frame's events.
struct Frame
{
    quint32 format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    quint32 flags = 0;
    bool buffer = false;
    bool ready = false;
    bool failed = false;
};

// Comes before any copy: the compositor dictates format, size and stride, and
// SharedBuffer::create() must follow them exactly.
void frameBuffer(void *data, zwlr_screencopy_frame_v1 *, uint32_t format, uint32_t width,
                 uint32_t height, uint32_t stride)
{
    auto *frame = static_cast<Frame *>(data);
    frame->format = format;
    frame->width = int(width);
    frame->height = int(height);
    frame->stride = int(stride);
    frame->buffer = true;
}

void frameFlags(void *data, zwlr_screencopy_frame_v1 *, uint32_t flags)
{
    static_cast<Frame *>(data)->flags = flags;
}

void frameReady(void *data, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t)
{
    static_cast<Frame *>(data)->ready = true;
}

void frameFailed(void *data, zwlr_screencopy_frame_v1 *)
{
    static_cast<Frame *>(data)->failed = true;
}

const zwlr_screencopy_frame_v1_listener frameListener
        = {frameBuffer, frameFlags, frameReady, frameFailed};

// The handlers that do nothing are still needed: libwayland aborts the program when an event
// arrives whose listener entry is null.
void outputGeometry(void *, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *,
                    const char *, int32_t)
{ }
void outputMode(void *, wl_output *, uint32_t, int32_t, int32_t, int32_t) { }
void outputDone(void *, wl_output *) { }
void outputScale(void *, wl_output *, int32_t) { }
void outputName(void *data, wl_output *, const char *name)
{
    static_cast<Output *>(data)->name = QString::fromUtf8(name);
}
void outputDescription(void *, wl_output *, const char *) { }

const wl_output_listener outputListener
        = {outputGeometry, outputMode, outputDone, outputScale, outputName, outputDescription};

// Shared memory the compositor copies a frame into.
struct SharedBuffer
{
    int fd = -1;
    void *data = MAP_FAILED;
    size_t size = 0;
    wl_buffer *buffer = nullptr;

    // The initial values mark what was never acquired, so this also cleans up after a create()
    // that stopped halfway.
    ~SharedBuffer()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (data != MAP_FAILED)
            munmap(data, size);
        if (fd >= 0)
            close(fd);
    }

    bool create(wl_shm *shm, const Frame &frame)
    {
        // The stride is in bytes and may include padding, so the size comes from it and not from
        // the width: a stride of 7680 and a height of 1080 give 8294400 bytes.
        size = size_t(frame.stride) * size_t(frame.height);
        if (size == 0)
            return false;
        fd = memfd_create("krapik-snapshot", MFD_CLOEXEC);
        // A new memfd is empty; without the resize, touching the mapped pages would raise SIGBUS.
        if (fd < 0 || ftruncate(fd, off_t(size)) != 0)
            return false;
        data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (data == MAP_FAILED)
            return false;
        wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int32_t(size));
        buffer = wl_shm_pool_create_buffer(pool, 0, frame.width, frame.height, frame.stride,
                                           frame.format);
        // The buffer keeps the pool's memory alive on the compositor's side, so the pool object
        // can go at once.
        wl_shm_pool_destroy(pool);
        return buffer != nullptr;
    }
};

// The frame's pixels as Format_RGB32, or a null image for a format we do not read.
QImage frameImage(const Frame &frame, const SharedBuffer &shared)
{
    const auto *bits = static_cast<const uchar *>(shared.data);
    QImage image;
    switch (frame.format) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
        // This QImage constructor only borrows the mapped memory, which is unmapped when
        // captureOutput() returns; copy() gives the image pixels of its own. Reading as RGB32
        // ignores the alpha byte of ARGB8888.
        image = QImage(bits, frame.width, frame.height, frame.stride, QImage::Format_RGB32).copy();
        break;
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
        // Red and blue are swapped compared with the case above. The conversion to another format
        // already allocates new pixels, so no copy() is needed.
        image = QImage(bits, frame.width, frame.height, frame.stride, QImage::Format_RGBX8888)
                        .convertToFormat(QImage::Format_RGB32);
        break;
    default:
        return QImage();
    }
    // With this flag the rows arrive bottom first; the vertical flip puts the top row back at
    // index 0.
    if (frame.flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT)
        image = image.mirrored(false, true);
    return image;
}

} // namespace

struct WaylandScreencopy::Connection
{
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    wl_shm *shm = nullptr;
    zwlr_screencopy_manager_v1 *manager = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;

    ~Connection()
    {
        // The outputs must go while the display is still connected, because their destructors send
        // requests through it. Left to the member's own destruction, they would go after
        // wl_display_disconnect().
        outputs.clear();
        if (manager)
            zwlr_screencopy_manager_v1_destroy(manager);
        if (shm)
            wl_shm_destroy(shm);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
                       uint32_t version)
    {
        auto *self = static_cast<Connection *>(data);
        if (std::strcmp(interface, wl_shm_interface.name) == 0 && !self->shm) {
            self->shm
                    = static_cast<wl_shm *>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0
                   && !self->manager) {
            // Bound at version 1, where the frame sends just the four events that frameListener
            // handles and a single buffer event is enough to start the copy. A higher version adds
            // events that would need handlers.
            self->manager = static_cast<zwlr_screencopy_manager_v1 *>(
                    wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            // Allocated separately because the listener keeps the raw pointer, which must stay
            // valid while the vector grows and moves its elements.
            auto output = std::make_unique<Output>();
            output->global = name;
            // Version 4 tells the output's name, which is how Qt names its screen.
            output->output = static_cast<wl_output *>(
                    wl_registry_bind(registry, name, &wl_output_interface, qMin(version, 4u)));
            // The name arrives later, in the output's own events; below version 4 none is sent and
            // it stays empty.
            wl_output_add_listener(output->output, &outputListener, output.get());
            self->outputs.push_back(std::move(output));
        }
    }

    static void globalRemove(void *data, wl_registry *, uint32_t name)
    {
        auto *self = static_cast<Connection *>(data);
        for (auto it = self->outputs.begin(); it != self->outputs.end(); ++it) {
            if ((*it)->global == name) {
                self->outputs.erase(it);
                return;
            }
        }
    }

    // Dispatches events until `done` holds, the deadline passes or the
    // connection breaks; never blocks past the deadline.
    bool dispatchUntil(const std::function<bool()> &done, const QDeadlineTimer &deadline)
    {
        while (!done()) {
            if (wl_display_dispatch_pending(display) < 0)
                return false;
            if (done())
                return true;
            // Fails while events are still queued; those must be dispatched before the socket may
            // be read. After a success, each path has to either read or cancel, or other readers
            // of this display would wait for it.
            if (wl_display_prepare_read(display) != 0)
                continue;
            // EAGAIN only means that the socket is full for now; the remaining requests stay
            // buffered and are flushed on a later pass.
            if (wl_display_flush(display) < 0 && errno != EAGAIN) {
                wl_display_cancel_read(display);
                return false;
            }
            pollfd poller{wl_display_get_fd(display), POLLIN, 0};
            const int ready = poll(&poller, 1, int(deadline.remainingTime()));
            if (ready <= 0) {
                wl_display_cancel_read(display);
                return false;
            }
            // This only queues the events. Their handlers run in wl_display_dispatch_pending() on
            // the next pass, before done() is asked again.
            if (wl_display_read_events(display) < 0)
                return false;
        }
        return true;
    }

    // The compositor answers requests in order, so once the sync callback fires, the events caused
    // by earlier requests have been dispatched too.
    bool roundtrip(const QDeadlineTimer &deadline)
    {
        bool done = false;
        wl_callback *callback = wl_display_sync(display);
        static const wl_callback_listener listener = {[](void *data, wl_callback *, uint32_t) {
            *static_cast<bool *>(data) = true;
        }};
        wl_callback_add_listener(callback, &listener, &done);
        const bool ok = dispatchUntil([&] { return done; }, deadline);
        // Also needed after a timeout: a late answer must not write to `done`, which is gone once
        // this returns.
        wl_callback_destroy(callback);
        return ok;
    }

    // Two waits, one for the buffer's description and one for the finished copy; a failed event
    // ends either early. The 0 in the capture request leaves the mouse pointer out of the picture.
    bool captureOutput(const Output &output, QImage &image, const QDeadlineTimer &deadline)
    {
        Frame frame;
        zwlr_screencopy_frame_v1 *handle
                = zwlr_screencopy_manager_v1_capture_output(manager, 0, output.output);
        zwlr_screencopy_frame_v1_add_listener(handle, &frameListener, &frame);
        SharedBuffer shared;
        bool ok = dispatchUntil([&] { return frame.buffer || frame.failed; }, deadline)
                  && !frame.failed && shared.create(shm, frame);
        if (ok) {
            zwlr_screencopy_frame_v1_copy(handle, shared.buffer);
            ok = dispatchUntil([&] { return frame.ready || frame.failed; }, deadline)
                 && frame.ready;
        }
        // Destroyed before `frame` leaves scope, since the listener writes into it.
        zwlr_screencopy_frame_v1_destroy(handle);
        if (ok)
            image = frameImage(frame, shared);
        return ok && !image.isNull();
    }
};

WaylandScreencopy::WaylandScreencopy() = default;

WaylandScreencopy::~WaylandScreencopy() = default;

bool WaylandScreencopy::connect()
{
    // A healthy connection is reused even if it lacks the screencopy manager, so asking again
    // stays cheap; one with a display error is dropped and opened anew.
    if (m_connection && wl_display_get_error(m_connection->display) == 0)
        return m_connection->manager && m_connection->shm;
    m_connection.reset();
    // With neither variable set, wl_display_connect(nullptr) would still try the default socket
    // name.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return false;
    auto connection = std::make_unique<Connection>();
    connection->display = wl_display_connect(nullptr);
    if (!connection->display)
        return false;
    connection->registry = wl_display_get_registry(connection->display);
    static const wl_registry_listener listener = {Connection::global, Connection::globalRemove};
    wl_registry_add_listener(connection->registry, &listener, connection.get());
    // The globals, then the outputs' own events (their names).
    const QDeadlineTimer deadline(TimeoutMs);
    // One roundtrip is not enough: the outputs are bound while the first one dispatches the
    // globals, so their events can only be awaited by a second.
    if (!connection->roundtrip(deadline) || !connection->roundtrip(deadline))
        return false;
    m_connection = std::move(connection);
    return m_connection->manager && m_connection->shm;
}

bool WaylandScreencopy::available() { return connect(); }

bool WaylandScreencopy::capture(QList<CapturedOutput> &into)
{
    if (!connect() || m_connection->outputs.empty())
        return false;
    // Outputs that came or went since the last pick.
    const QDeadlineTimer deadline(TimeoutMs);
    if (!m_connection->roundtrip(deadline))
        return false;
    QList<CapturedOutput> outputs;
    // One deadline covers the roundtrip and all outputs together: if 500 ms of the 2000 are used
    // up, the remaining outputs share 1500. One failure discards the whole snapshot, and `into` is
    // assigned only at the end.
    for (const auto &output : m_connection->outputs) {
        CapturedOutput captured{output->name, QImage()};
        if (!m_connection->captureOutput(*output, captured.image, deadline))
            return false;
        outputs.append(captured);
    }
    into = outputs;
    return true;
}
