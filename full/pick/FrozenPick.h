#pragma once

#include "pick/LoupeZoom.h"
#include "screen/ScreenPath.h"
#include "screen/ScreenSnapshot.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class ScreenCapture;
class ScreenCover;
class ScreenReader;
class SnapshotScreenReader;

// Picking from the screen where it cannot be read live (Wayland): one
// snapshot of every monitor, covered by frozen full-screen windows until the
// user clicks a pixel or cancels. Meanwhile the reader it hands out answers
// from the snapshot at the pointer's place, so the loupe and the sampler work
// on the frozen picture as they do on the live screen.
class FrozenPick : public QObject
{
    Q_OBJECT

public:
    explicit FrozenPick(ScreenReader *live, QObject *parent = nullptr);
    ~FrozenPick() override;

    // What the loupe and the sampler read: the snapshot during a pick, the
    // live screen otherwise.
    ScreenReader *reader() const;

    // The ways to take a snapshot, best first. By default what this build
    // and session offer; tests put their own.
    void setCaptures(std::vector<std::unique_ptr<ScreenCapture>> captures);

    // Whether the screen can be read live, so no snapshot is needed. Logs the
    // direct path the first time it is taken.
    bool liveScreen();

    // Why a pick could not start.
    enum class Failure {
        NoWay, // this session lets no program read the screen
        NoAnswer, // the desktop did not answer in time
        BadAnswer, // the desktop answered with nothing usable
    };

    // Takes a snapshot from the first way that gives one and covers every
    // monitor with it (shown); where no snapshot can be had, lets the user
    // pick one pixel with the desktop's own picker (colorPicked, or
    // cancelled); otherwise failed. A way that asks another program answers
    // later, with the event loop running meanwhile.
    void begin(int zoomLevel);

    // A request is open and no cover is up yet.
    bool pending() const { return m_pending; }
    bool active() const { return !m_covers.isEmpty(); }

    // Withdraws an open request, or takes the covers down: cancelled.
    void cancel();

    // Removes the covers and lets go of the snapshot.
    void finish();

    QList<ScreenCover *> covers() const;

    // The zoom of the lenses next to the pointer, as the window's loupe has it.
    void setZoomLevel(int zoomLevel);

signals:
    // The covers are up, with a snapshot taken by `path`.
    void shown(ScreenPath path);
    // A left click on a cover. The reader still answers from the snapshot,
    // with the pointer on the picked pixel.
    void picked();
    // The desktop's own picker gave a colour.
    void colorPicked(const QColor &color);
    // Escape or a right click on a cover, a withdrawn request, or the user
    // said no to the desktop's picker.
    void cancelled();
    void failed(FrozenPick::Failure why);
    // The wheel over a cover, in whole notches: up (positive) magnifies more.
    void zoomStepped(int steps);

private:
    void logPath(ScreenPath path);
    void watchCover(ScreenCover *cover);
    void tryNextCapture();
    void tryNextPicker();
    bool showCovers(ScreenPath path, const QList<CapturedOutput> &outputs);
    void fail(Failure why, ScreenPath path);

    std::unique_ptr<SnapshotScreenReader> m_reader;
    std::vector<std::unique_ptr<ScreenCapture>> m_captures;
    QList<QPointer<ScreenCover>> m_covers;
    unsigned m_loggedPaths = 0;
    int m_zoomLevel = krapik::zoom::StartZoomLevel;
    bool m_pending = false;
    std::size_t m_next = 0;
    ScreenCapture *m_current = nullptr;
    // Bumped by every begin and cancel: a late answer of an older one is dropped.
    unsigned m_attempt = 0;
};
