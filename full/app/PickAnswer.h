#pragma once

#include "color/ColorCode.h"

#include <QObject>
#include <QString>

class ScreenPick;

// What "krapik-pro --pick" answers: the first way its pick ends, as the exit
// status and the one line to print. A click and a key that reach the covers
// in the same turn of the event loop both end the pick, and a cancel may
// follow a pick before the loop stops: only the first end counts, so the
// program prints exactly one line.
class PickAnswer : public QObject
{
    Q_OBJECT

public:
    // The values are the exit statuses.
    enum class Status { Picked = 0, Cancelled = 1, Unreadable = 3 };

    PickAnswer(ScreenPick &pick, krapik::Notation notation, QObject *parent = nullptr);

    // Starts the pick on frozen covers and runs an event loop until it ends
    // (at once where it cannot start).
    void run();

    bool answered() const { return m_answered; }
    Status status() const { return m_status; }
    // The code for standard output when picked, the reason for standard
    // error when unreadable, empty when cancelled.
    QString line() const { return m_line; }

signals:
    void finished();

private:
    void answer(Status status, const QString &line);

    ScreenPick &m_pick;
    krapik::Notation m_notation;
    bool m_answered = false;
    Status m_status = Status::Unreadable;
    QString m_line;
};
