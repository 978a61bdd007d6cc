#pragma once

// The pointer helper of a session: the program given, or KRAPIK_POINTER,
// which wayland-session.sh sets to the helper that works there (krapik_pointer
// on wlroots and KWin, krapik_mutter_pointer on gnome-shell). Both read the
// same lines on standard input (move X Y [W H], press BUTTON, release BUTTON,
// key KEYCODE with Linux codes) and answer "ready" once, then "ok" a line.
#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QSize>

class SessionPointer
{
public:
    static constexpr int LeftButton = 0x110;
    static constexpr int RightButton = 0x111;

    bool start(const QSize &screen, QString program = QString())
    {
        if (program.isEmpty())
            program = qEnvironmentVariable("KRAPIK_POINTER");
        if (program.isEmpty())
            return false;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program,
                        {QString::number(screen.width()), QString::number(screen.height())});
        return m_process.waitForStarted() && answer() == "ready";
    }
    ~SessionPointer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }
    bool send(const QByteArray &command)
    {
        m_process.write(command + '\n');
        return answer() == "ok";
    }
    bool move(QPoint p)
    {
        return send("move " + QByteArray::number(p.x()) + ' ' + QByteArray::number(p.y()));
    }
    bool move(int x, int y) { return move(QPoint(x, y)); }
    bool click(int button)
    {
        return send("press " + QByteArray::number(button))
               && send("release " + QByteArray::number(button));
    }
    bool key(int code) { return send("key " + QByteArray::number(code)); }

private:
    QByteArray answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return QByteArray();
        }
        return m_process.readLine().trimmed();
    }
    QProcess m_process;
};
