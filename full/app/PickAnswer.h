#pragma once

#include "app/CommandAnswer.h"
#include "color/ColorCode.h"

#include <QObject>
#include <QString>

class ClipboardKeeper;
class ScreenPick;

// What "krapik-pro --pick" answers: the first way its pick ends, as the exit
// status and the one line to print. A click and a key that reach the covers
// in the same turn of the event loop both end the pick, and a cancel may
// follow a pick before the loop stops: only the first end counts, so the
// program prints exactly one line.
//
// With --copy the picked code also goes on the clipboard, at the moment of
// the pick, while the cover that took the click or key still has the
// keyboard (Wayland takes a clipboard only from that window); the answer is
// complete once the clipboard has it, or has refused it.
class PickAnswer : public QObject
{
    Q_OBJECT

public:
    // The values are the exit statuses.
    enum class Status { Picked = 0, Cancelled = 1, Unreadable = 3 };

    PickAnswer(ScreenPick &pick, krapik::Notation notation, QObject *parent = nullptr);

    // A picked code goes on the clipboard through this keeper too.
    void copyTo(ClipboardKeeper *keeper);

    // Starts the pick on frozen covers and runs an event loop until it ends
    // (at once where it cannot start) and any copy has settled.
    void run();

    bool answered() const { return m_answered; }
    Status status() const { return m_status; }
    // The code for standard output when picked, the reason for standard
    // error when unreadable, empty when cancelled.
    QString line() const { return m_line; }

    // What the command prints and ends with: the code, or the reason it could
    // not read the screen; and where the code did not get onto the
    // clipboard, why.
    krapik::pro::CommandAnswer commandAnswer() const;

signals:
    // The pick ended and any copy has settled.
    void finished();

private:
    void answer(Status status, const QString &line);
    void finish();
    QString notCopiedLine() const;

    ScreenPick &m_pick;
    krapik::Notation m_notation;
    ClipboardKeeper *m_keeper = nullptr;
    bool m_answered = false;
    bool m_finished = false;
    // Covers of ours took the pick, not the desktop's own picker.
    bool m_covered = false;
    Status m_status = Status::Unreadable;
    QString m_line;
};
