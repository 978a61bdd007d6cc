#pragma once

#include "pick/FrozenPick.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

class LoupeDragKeys;
class QWidget;
class ScreenReader;
class TabfColorPicker;

// The screen pick behind one door. It holds the sampler that reads the pixel
// under the pointer, the live drag from the loupe with its keys, the choice of
// how this session lets the screen be read, and the pick on a frozen snapshot
// where the screen cannot be read live. The window hands it the loupe's
// presses and releases and hears how a pick ended.
class ScreenPick : public QObject
{
    Q_OBJECT

public:
    // live: the screen where it can be read live; nullptr is the real screen.
    explicit ScreenPick(ScreenReader *live, QObject *parent = nullptr);
    ~ScreenPick() override;

    // What the loupe and the sampler read: the snapshot during a frozen pick,
    // the live screen otherwise.
    ScreenReader *reader() const;
    // The sampler (the window's `cp`).
    TabfColorPicker *sampler() const { return m_sampler; }

    // Whether the screen can be read live, so a press on the loupe samples at once.
    bool liveScreen();
    // Whether a frozen pick (or the desktop's own picker) is under way.
    bool frozenPickOpen() const { return m_frozenOpen; }

    // A press on the loupe where the screen can be read live: the sampler
    // starts, and until the drag ends the arrow keys typed in `window` move
    // the pointer and Enter picks (livePicked). False, and nothing starts,
    // where the screen cannot be read live.
    bool startLive(QWidget *window);
    // The release of a press on the loupe. It ends a live drag with the colour
    // under the pointer (livePicked), or with nothing where Enter picked
    // already; while a frozen pick is open it withdraws it (cancelled).
    // False, having done nothing, where the screen cannot be read live and
    // nothing samples: the click is one for startFrozen.
    bool release();
    // A pick where the screen cannot be read live. It ends in exactly one of
    // picked, cancelled or unavailable; frozenShown comes first when covers
    // with a snapshot are shown. The desktop may answer later: the window
    // keeps working meanwhile. Starts nothing while a pick is under way.
    void startFrozen(int zoomLevel);
    // Withdraws an open request (Request.Close) or takes the covers down: cancelled.
    void cancel();
    // The zoom of the lenses on the covers, as the window's loupe has it.
    void setZoomLevel(int zoomLevel);

    // What the loupe says when a pick cannot start.
    static QString failureMessage(FrozenPick::Failure why);

signals:
    // The covers show the snapshot and the sampler reads it.
    void frozenShown();
    // The colour picked on a cover or by the desktop's own picker. A cover's
    // pick comes while the covers are still up, in the turn of the click or
    // key; they go right after.
    void picked(const QColor &color);
    // The colour a live drag took, at its release or on Enter; the sampler
    // has stopped.
    void livePicked(const QColor &color);
    // The user cancelled: nothing changes.
    void cancelled();
    // No snapshot and no colour: the message says why.
    void unavailable(const QString &message);
    // The desktop has been asked and has not answered yet.
    void waiting(const QString &message);
    // The wheel over a cover, in whole notches: up (positive) magnifies more.
    void zoomStepped(int steps);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickLive();
    void endFrozen();
    void requestEnded();

    FrozenPick *m_frozen = nullptr;
    TabfColorPicker *m_sampler = nullptr;
    LoupeDragKeys *m_dragKeys = nullptr;
    // Enter took the colour during this drag: its release has nothing left to do.
    bool m_dragPickedByKey = false;
    bool m_frozenOpen = false;
    QTimer m_waiting;
};
