#include "app/PickAnswer.h"

#include "pick/LoupeZoom.h"
#include "pick/ScreenPick.h"

#include <QColor>
#include <QEventLoop>

PickAnswer::PickAnswer(ScreenPick &pick, krapik::Notation notation, QObject *parent)
    : QObject(parent),
      m_pick(pick),
      m_notation(notation)
{
    connect(&pick, &ScreenPick::picked, this, [this](const QColor &color) {
        answer(Status::Picked,
               krapik::CodeText(color.red(), color.green(), color.blue(), m_notation));
    });
    connect(&pick, &ScreenPick::cancelled, this, [this] { answer(Status::Cancelled, QString()); });
    connect(&pick, &ScreenPick::unavailable, this,
            [this](const QString &message) { answer(Status::Unreadable, message); });
}

void PickAnswer::run()
{
    QEventLoop loop;
    connect(this, &PickAnswer::finished, &loop, &QEventLoop::quit);
    // The lens on the covers magnifies as the loupe does at start.
    m_pick.startFrozen(krapik::zoom::StartZoomLevel);
    // An answer may already have come (a pick that cannot start says so at once).
    if (!m_answered && m_pick.frozenPickOpen())
        loop.exec();
}

void PickAnswer::answer(Status status, const QString &line)
{
    // The loop stops only after the events already queued, which may end the
    // pick once more.
    if (m_answered)
        return;
    m_answered = true;
    m_status = status;
    m_line = line;
    emit finished();
}
