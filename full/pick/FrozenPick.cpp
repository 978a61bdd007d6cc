#include "pick/FrozenPick.h"

#include "pick/QtScreenReader.h"
#include "pick/ScreenCapture.h"
#include "pick/ScreenCover.h"
#include "pick/SnapshotScreenReader.h"
#include "pick/TMagnifier.h"

#ifdef KRAPIK_HAVE_WAYLAND
#include "pick/WaylandScreencopy.h"
#endif
#ifdef KRAPIK_HAVE_PORTAL
#include "pick/PortalScreenshot.h"
#endif

#include <QGuiApplication>
#include <QScreen>

FrozenPick::FrozenPick(ScreenReader *live, QObject *parent)
    : QObject(parent), m_reader(std::make_unique<SnapshotScreenReader>(live))
{
#ifdef KRAPIK_HAVE_WAYLAND
    m_captures.push_back(std::make_unique<WaylandScreencopy>());
#endif
#ifdef KRAPIK_HAVE_PORTAL
    m_captures.push_back(std::make_unique<PortalScreenshot>());
#endif
}

FrozenPick::~FrozenPick()
{
    for (const QPointer<ScreenCover> &cover : std::as_const(m_covers))
        delete cover.data();
    m_covers.clear();
}

ScreenReader *FrozenPick::reader() const
{
    return m_reader.get();
}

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
    if (active())
        return false;
    const bool live = m_reader->live()->canReadScreen();
    if (live)
        logPath(ScreenPath::Direct);
    return live;
}

ScreenPath FrozenPick::begin(int zoomLevel)
{
    finish();
    QList<CapturedOutput> outputs;
    ScreenFacts facts;
    for (const auto &capture : m_captures) {
        if (capture->available() && capture->capture(outputs)) {
            facts.waylandCapture = capture->path() == ScreenPath::WaylandCapture;
            facts.portalScreenshot = capture->path() == ScreenPath::PortalScreenshot;
            break;
        }
    }
    m_pickedColor = QColor();
    if (!facts.waylandCapture && !facts.portalScreenshot) {
        for (const auto &capture : m_captures) {
            if (capture->offersPickColor()) {
                // A cancelled pick leaves the colour invalid: nothing changes.
                facts.portalPickColor = true;
                QColor color;
                if (capture->pickColor(color))
                    m_pickedColor = color;
                break;
            }
        }
    }
    const ScreenPath path = chooseScreenPath(facts);
    if (path == ScreenPath::PortalPickColor) {
        logPath(path);
        return path;
    }
    const bool captured = path != ScreenPath::None;

    QList<MonitorPlace> monitors;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        monitors.append({screen->name(), QtScreenReader::physicalGeometry(screen)});
    const QList<SnapshotPart> parts = captured ? placeSnapshot(outputs, monitors) : QList<SnapshotPart>();
    if (parts.isEmpty()) {
        logPath(ScreenPath::None);
        return ScreenPath::None;
    }
    logPath(path);

    // Until the pointer first moves over a cover it counts as in the middle
    // of the first monitor.
    m_reader->hold(parts, parts.first().area.center());
    for (QScreen *screen : screens) {
        const QPoint corner = QtScreenReader::physicalGeometry(screen).topLeft();
        for (const SnapshotPart &part : parts) {
            if (part.area.topLeft() != corner)
                continue;
            auto *cover = new ScreenCover(screen, part, m_reader.get(), zoomLevel);
            connect(cover, &ScreenCover::picked, this, &FrozenPick::picked);
            connect(cover, &ScreenCover::cancelled, this, &FrozenPick::cancelled);
            watchCover(cover);
            m_covers.append(cover);
            cover->showFullScreen();
            break;
        }
    }
    if (!m_covers.isEmpty()) {
        m_covers.first()->raise();
        m_covers.first()->activateWindow();
    }
    return path;
}

void FrozenPick::finish()
{
    // A cover may be in the middle of its own event: let it go afterwards.
    for (const QPointer<ScreenCover> &cover : std::as_const(m_covers)) {
        if (cover) {
            cover->hide();
            cover->deleteLater();
        }
    }
    m_covers.clear();
    m_reader->release();
}

QList<ScreenCover *> FrozenPick::covers() const
{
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
        for (ScreenCover *other : covers()) {
            if (other != cover)
                other->hidePoint();
        }
    });
}

void FrozenPick::setZoomLevel(int zoomLevel)
{
    for (ScreenCover *cover : covers())
        cover->lens()->setZoomLevel(zoomLevel);
}
