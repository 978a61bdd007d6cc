#include "app/PickAnswer.h"

#include "clipboard/ClipboardKeeper.h"
#include "pick/LoupeZoom.h"
#include "pick/ScreenPick.h"

#include <QColor>
#include <QEventLoop>

PickAnswer::PickAnswer(ScreenPick &pick, krapik::Notation notation, QObject *parent)
    : QObject(parent),
      m_pick(pick),
      m_notation(notation)
{
    connect(&pick, &ScreenPick::frozenShown, this, [this] { m_covered = true; });
    // ScreenPick tells of the pick before its covers go.
    connect(&pick, &ScreenPick::picked, this, [this](const QColor &color) {
        answer(Status::Picked,
               krapik::CodeText(color.red(), color.green(), color.blue(), m_notation));
    });
    connect(&pick, &ScreenPick::cancelled, this, [this] { answer(Status::Cancelled, QString()); });
    connect(&pick, &ScreenPick::unavailable, this,
            [this](const QString &message) { answer(Status::Unreadable, message); });
}

void PickAnswer::copyTo(ClipboardKeeper *keeper) { m_keeper = keeper; }

void PickAnswer::run()
{
    QEventLoop loop;
    connect(this, &PickAnswer::finished, &loop, &QEventLoop::quit);
    // The lens on the covers magnifies as the loupe does at start.
    m_pick.startFrozen(krapik::zoom::StartZoomLevel);
    // An answer may already have come (a pick that cannot start says so at once).
    if (!m_finished && (m_answered || m_pick.frozenPickOpen()))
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
    if (status != Status::Picked || !m_keeper) {
        finish();
        return;
    }
    connect(m_keeper, &ClipboardKeeper::settled, this, &PickAnswer::finish);
    m_keeper->put(line);
}

void PickAnswer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

QString PickAnswer::notCopiedLine() const
{
    if (!m_covered)
        return tr("krapik-pro: код не скопирован в буфер обмена: цвет взят пипеткой рабочего "
                  "стола, а в сеансе Wayland буфер обмена заполняет только окно с фокусом "
                  "ввода, и окна программы в это время на экране не было.");
    return tr("krapik-pro: код не скопирован в буфер обмена: система не приняла его.");
}

krapik::pro::CommandAnswer PickAnswer::commandAnswer() const
{
    krapik::pro::CommandAnswer command;
    command.status = int(m_status);
    switch (m_status) {
    case Status::Picked:
        command.output = m_line;
        if (m_keeper && m_keeper->lasting() == ClipboardLasting::NotPut)
            command.error = notCopiedLine();
        break;
    case Status::Cancelled:
        break;
    case Status::Unreadable:
        if (!m_line.isEmpty())
            command.error = QStringLiteral("krapik-pro: ") + m_line;
        break;
    }
    return command;
}
