#pragma once

#include "pick/ScreenPath.h"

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

    // Takes the snapshot and covers every monitor with it. Returns the path
    // taken. Where no snapshot can be had, lets the user pick one pixel with
    // the desktop's own picker instead (ScreenPath::PortalPickColor, the
    // colour in pickedColor(), invalid when the user cancelled);
    // ScreenPath::None when there is no such picker either.
    ScreenPath begin(int zoomLevel);

    bool active() const { return !m_covers.isEmpty(); }

    // The colour the portal's own picker gave when begin() took that path.
    QColor pickedColor() const { return m_pickedColor; }

    // Removes the covers and lets go of the snapshot.
    void finish();

    QList<ScreenCover *> covers() const;

    // The zoom of the lenses next to the pointer, as the window's loupe has it.
    void setZoomLevel(int zoomLevel);

signals:
    // A left click on a cover. The reader still answers from the snapshot,
    // with the pointer on the picked pixel.
    void picked();
    // Escape or a right click.
    void cancelled();
    // The wheel over a cover, in whole notches: up (positive) magnifies more.
    void zoomStepped(int steps);

private:
    void logPath(ScreenPath path);
    void watchCover(ScreenCover *cover);

    std::unique_ptr<SnapshotScreenReader> m_reader;
    std::vector<std::unique_ptr<ScreenCapture>> m_captures;
    QList<QPointer<ScreenCover>> m_covers;
    unsigned m_loggedPaths = 0;
    QColor m_pickedColor;
};
