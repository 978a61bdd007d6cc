/*
 * Lets the user pick a colour from a still picture of the desktop. begin walks the captures in
 * list order; the first picture delivered goes to showCovers, which holds it in the reader and
 * puts covers on the screens. If every capture is unavailable or refuses, a second walk tries
 * their colour pickers instead. Answers arrive through callbacks tagged with the attempt number,
 * and those of an older attempt are dropped. Neither a pick nor a cancel takes the covers down
 * here: finish does, and begin calls it first.
 */
#include "pick/FrozenPick.h"

#include "capture/AvailableCaptures.h"
#include "capture/ScreenCapture.h"
#include "pick/ScreenCover.h"
#include "pick/TMagnifier.h"
#include "screen/QtScreenReader.h"
#include "screen/SnapshotScreenReader.h"

#include <QGuiApplication>
#include <QScreen>

FrozenPick::FrozenPick(ScreenReader *live, QObject *parent)
    : QObject(parent),
      m_reader(std::make_unique<SnapshotScreenReader>(live))
{
    m_captures = availableCaptures(live);
}

FrozenPick::~FrozenPick()
{
    // The callbacks capture this, so a running capture is cancelled before the members go.
    if (m_current)
        m_current->cancel();
    // Deleted at once, unlike in finish, because the covers use m_reader, which dies with this
    // object. A cover that is already gone reads as null, and deleting null does nothing.
    for (const QPointer<ScreenCover> &cover : std::as_const(m_covers))
        delete cover.data();
    m_covers.clear();
}

ScreenReader *FrozenPick::reader() const { return m_reader.get(); }

void FrozenPick::setCaptures(std::vector<std::unique_ptr<ScreenCapture>> captures)
{
    m_captures = std::move(captures);
}

void FrozenPick::logPath(ScreenPath path)
{
    // Once per path and run: enough for a bug report to tell which one it was.
    const unsigned bit = 1u << unsigned(path);
    if (m_loggedPaths & bit)
        return;
    m_loggedPaths |= bit;
    qCInfo(lcScreenPath, "screen picking: %s (platform %s)", screenPathName(path),
           qPrintable(QGuiApplication::platformName()));
}

bool FrozenPick::liveScreen()
{
    // While a pick is active the answer is no, without asking the live reader.
    if (active())
        return false;
    const bool live = m_reader->live()->canReadScreen();
    if (live)
        logPath(ScreenPath::Direct);
    return live;
}

void FrozenPick::begin(int zoomLevel)
{
    finish();
    // Raised before the cancel below, so that an answer the cancel itself sets off already counts
    // as old.
    ++m_attempt;
    if (m_current)
        m_current->cancel();
    m_current = nullptr;
    m_zoomLevel = zoomLevel;
    m_pending = true;
    m_next = 0;
    tryNextCapture();
}

void FrozenPick::tryNextCapture()
{
    // Copied into the callback, which compares it with the member to learn whether begin or cancel
    // has run since.
    const unsigned attempt = m_attempt;
    while (m_next < m_captures.size()) {
        // m_next moves on before the capture starts, so the callback can call this method again to
        // continue with the following one.
        ScreenCapture *capture = m_captures[m_next++].get();
        if (!capture->available())
            continue;
        // Set before the start: a callback that answers within the call then clears it, instead of
        // having its null overwritten afterwards.
        m_current = capture;
        capture->startCapture([this, attempt, capture](CaptureStatus status,
                                                       const QList<CapturedOutput> &outputs) {
            if (attempt != m_attempt)
                return;
            m_current = nullptr;
            switch (status) {
            case CaptureStatus::Done:
                // False means that no part of the picture could be placed on a monitor, which is
                // reported like an unusable answer.
                if (!showCovers(capture->path(), outputs))
                    fail(Failure::BadAnswer, capture->path());
                return;
            case CaptureStatus::Unavailable:
            // A refusal here only rules out this capture; in tryNextPicker it ends the whole pick.
            case CaptureStatus::Refused:
                tryNextCapture();
                return;
            case CaptureStatus::Failed:
                fail(Failure::BadAnswer, capture->path());
                return;
            case CaptureStatus::TimedOut:
                // No other picker is opened unasked while the desktop still owes an answer.
                fail(Failure::NoAnswer, capture->path());
                return;
            }
        });
        // One capture runs at a time; the callback decides whether the walk goes on.
        return;
    }
    // The second walk starts again at the head of the same list, this time for the pickers.
    m_next = 0;
    tryNextPicker();
}

void FrozenPick::tryNextPicker()
{
    const unsigned attempt = m_attempt;
    // Also reached straight away when the list is empty.
    if (m_next >= m_captures.size()) {
        fail(Failure::NoWay, ScreenPath::None);
        return;
    }
    // available() is not asked here; a capture without a picker has to answer Unavailable to be
    // passed over.
    ScreenCapture *capture = m_captures[m_next++].get();
    m_current = capture;
    capture->startPickColor([this, attempt](CaptureStatus status, const QColor &color) {
        if (attempt != m_attempt)
            return;
        m_current = nullptr;
        switch (status) {
        case CaptureStatus::Done:
            m_pending = false;
            logPath(ScreenPath::PortalPickColor);
            emit colorPicked(color);
            return;
        case CaptureStatus::Unavailable:
            tryNextPicker();
            return;
        case CaptureStatus::Refused:
            // The user closed the desktop's picker: nothing changes, nothing to say.
            m_pending = false;
            logPath(ScreenPath::PortalPickColor);
            emit cancelled();
            return;
        case CaptureStatus::Failed:
            fail(Failure::BadAnswer, ScreenPath::PortalPickColor);
            return;
        case CaptureStatus::TimedOut:
            fail(Failure::NoAnswer, ScreenPath::PortalPickColor);
            return;
        }
    });
}

void FrozenPick::fail(Failure why, ScreenPath path)
{
    // Cleared before the signal, so that a slot calling cancel does not find this attempt still
    // pending.
    m_pending = false;
    logPath(why == Failure::NoWay ? ScreenPath::None : path);
    emit failed(why);
}

bool FrozenPick::showCovers(ScreenPath path, const QList<CapturedOutput> &outputs)
{
    QList<MonitorPlace> monitors;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        monitors.append({screen->name(), QtScreenReader::physicalGeometry(screen)});
    const QList<SnapshotPart> parts = placeSnapshot(outputs, monitors);
    // Returns before anything has changed, so the caller can still report the failure of a pending
    // pick.
    if (parts.isEmpty())
        return false;
    m_pending = false;
    logPath(path);

    // Until the pointer first moves over a cover it counts as in the middle
    // of the first monitor.
    m_reader->hold(parts, parts.first().area.center());
    // Parts and screens are matched by their physical top left corner. A screen without a matching
    // part gets no cover, and the break keeps it to one cover per screen.
    for (QScreen *screen : screens) {
        const QPoint corner = QtScreenReader::physicalGeometry(screen).topLeft();
        for (const SnapshotPart &part : parts) {
            if (part.area.topLeft() != corner)
                continue;
            auto *cover = new ScreenCover(screen, part, m_reader.get(), m_zoomLevel);
            connect(cover, &ScreenCover::picked, this, &FrozenPick::picked);
            connect(cover, &ScreenCover::cancelled, this, &FrozenPick::cancelled);
            watchCover(cover);
            m_covers.append(cover);
            cover->showFullScreen();
            break;
        }
    }
    if (!m_covers.isEmpty()) {
        // The first cover is activated so that the keyboard has a window to go to.
        m_covers.first()->raise();
        m_covers.first()->activateWindow();
    }
    emit shown(path);
    return true;
}

void FrozenPick::cancel()
{
    if (m_pending) {
        // There is nothing on show yet: the new number makes a late answer void, and cancelled is
        // emitted here because the callback will no longer do it.
        ++m_attempt;
        if (m_current)
            m_current->cancel();
        m_current = nullptr;
        m_pending = false;
        emit cancelled();
        return;
    }
    // With covers up only the signal goes out; they stay until finish is called.
    if (active())
        emit cancelled();
}

void FrozenPick::finish()
{
    // A cover may be in the middle of its own event: let it go afterwards.
    for (const QPointer<ScreenCover> &cover : std::as_const(m_covers)) {
        if (cover) {
            // Hidden at once, since deleteLater waits for the event loop.
            cover->hide();
            cover->deleteLater();
        }
    }
    // Emptied now, so covers() no longer returns those that still await deletion.
    m_covers.clear();
    m_reader->release();
}

QList<ScreenCover *> FrozenPick::covers() const
{
    // Builds a list of its own, so callers can loop over it while m_covers changes.
    QList<ScreenCover *> list;
    for (const QPointer<ScreenCover> &cover : m_covers) {
        if (cover)
            list.append(cover);
    }
    return list;
}

// The point is one for the whole desktop: the keys may take it onto the next
// monitor, and only the cover it lies on shows it.
void FrozenPick::watchCover(ScreenCover *cover)
{
    connect(cover, &ScreenCover::zoomStepped, this, &FrozenPick::zoomStepped);
    connect(cover, &ScreenCover::aimedOutside, this, [this](const QPoint &physical) {
        for (ScreenCover *other : covers()) {
            if (other->part().area.contains(physical))
                other->showPoint(physical);
        }
    });
    connect(cover, &ScreenCover::pointerMoved, this, [this, cover] {
        // The pointer has taken the point over, so a mark that the keys left on another monitor
        // must go.
        for (ScreenCover *other : covers()) {
            if (other != cover)
                other->hidePoint();
        }
    });
}

void FrozenPick::setZoomLevel(int zoomLevel)
{
    // Reaches just the covers now up; later ones take their level from begin.
    for (ScreenCover *cover : covers())
        cover->lens()->setZoomLevel(zoomLevel);
}
