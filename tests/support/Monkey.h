#pragma once
// A seeded monkey for a window on the real X server: random keys, typing,
// clicks, drags, wheel turns, popup menu choices and clipboard contents held by
// other programs (xclip) or by an owner that never answers. After every action
// the caller's invariants are checked. A watchdog ends the run when an action
// does not come back within 5 s. Every action is logged, and the same seed and count
// replay the run.
//
// Environment: MONKEY_SEED (default fixed), MONKEY_SECONDS (default 60),
// MONKEY_ACTIONS (stop after that many actions instead of after the time).
// The test class calls allowMonkeyTime() from its static initMain(), so that
// QtTest's time-out does not cut a long run.
#include "support/ClipboardOwners.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <unistd.h>

// Only in a sanitized build is the runtime there to link against.
#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_HAVE_SANITIZER 1
#endif

namespace testsupport {

inline int monkeySeconds()
{
    return qEnvironmentVariableIsSet("MONKEY_SECONDS")
                   ? qEnvironmentVariableIntValue("MONKEY_SECONDS")
                   : 60;
}

// QtTest aborts a test function after QTEST_FUNCTION_TIMEOUT ms, 5 minutes
// unless set; it reads the variable once, when its watchdog first waits on a
// test function inside QTest::qExec. Called from initMain(), which QTEST_MAIN
// runs before qExec, this sets it from the run's length with a margin for the
// set-up and a loaded machine. A replay by action count takes about as long
// as the run it replays, which MONKEY_SECONDS bounded. A time-out set by hand
// stays.
inline void allowMonkeyTime()
{
    bool ok = false;
    if (qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok) > 0 && ok)
        return;
    const qint64 ms = (qint64(monkeySeconds()) * 3 / 2 + 120) * 1000;
    qputenv("QTEST_FUNCTION_TIMEOUT",
            QByteArray::number(std::clamp<qint64>(ms, 5 * 60 * 1000, INT_MAX)));
}

inline QString shellQuoted(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,+@%-]*$"));
    if (plain.match(word).hasMatch())
        return word;
    return QLatin1Char('\'') + QString(word).replace(QLatin1String("'"), QLatin1String("'\\''"))
           + QLatin1Char('\'');
}

// Catches the links the monkey clicks, so that no browser or mail program starts.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    int opened = 0;
public slots:
    void open(const QUrl &) { ++opened; }
};

class Monkey
{
public:
    using Invariants = std::function<QString()>;

    Monkey(QWidget *window, const QString &testName)
        : m_window(window),
          m_testName(testName)
    {
        bool ok = false;
        m_seed = qEnvironmentVariable("MONKEY_SEED").toUInt(&ok);
        if (!ok)
            m_seed = 20261215;
        m_maxActions = qEnvironmentVariableIntValue("MONKEY_ACTIONS");
        m_seconds = monkeySeconds();
        m_random.seed(m_seed);
        m_log.setFileName(QCoreApplication::applicationDirPath() + QLatin1Char('/') + testName
                          + QStringLiteral(".monkey.log"));
        prepareReplay();
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_links, "open");
        current() = this;
    }

    ~Monkey()
    {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        stopWatchdog();
        current() = nullptr;
    }

    int actions() const { return m_actions.load(); }
    int checks() const { return m_checks; }
    quint32 seed() const { return m_seed; }

    QString replayCommand(int actions) const
    {
        return QStringLiteral("%1 MONKEY_ACTIONS=%2 %3")
                .arg(m_replayEnvironment)
                .arg(actions)
                .arg(m_replayRun);
    }

    // Runs until the time or the count is up; returns the first broken invariant, or nothing.
    QString run(const Invariants &invariants)
    {
        m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        std::fprintf(stderr, "monkey: seed %u, log %s\n", m_seed, qPrintable(m_log.fileName()));
        startWatchdog();
        // Dragging selected text starts a drag-and-drop loop that waits for a
        // release from the X server, which synthetic events never give: drags
        // select text, and never carry it away.
        const int dragDistance = QApplication::startDragDistance();
        QApplication::setStartDragDistance(1 << 20);
        // Some controls open their menus in a loop of their own (QMenu::exec):
        // answer those from inside it.
        QTimer popupAnswerer;
        QObject::connect(&popupAnswerer, &QTimer::timeout, [this] {
            if (!m_answering && QApplication::activePopupWidget()) {
                m_answering = true;
                answerPopup();
                m_answering = false;
            }
        });
        popupAnswerer.start(50);

        QElapsedTimer clock;
        clock.start();
        while (m_maxActions > 0 ? m_actions < m_maxActions : clock.elapsed() < m_seconds * 1000LL) {
            ++m_actions;
            act();
            settle();
            answerPopup();
            settle();
            beat();
            if (QApplication::activePopupWidget())
                continue; // a menu is open: the window is not at rest
            ++m_checks;
            const QString broken = invariants();
            if (!broken.isEmpty()) {
                record(QStringLiteral("BROKEN: ") + broken);
                return report(broken);
            }
        }
        closePopups();
        QApplication::setStartDragDistance(dragDistance);
        m_clipboardOwner.reset();
        m_deafOwner.reset();
        record(QStringLiteral("done: %1 actions, %2 checks").arg(m_actions.load()).arg(m_checks));
        return {};
    }

    // Text of a clipboard kind, public for the log's sake.
    QByteArray clipboardBytes(int kind)
    {
        switch (kind) {
        case 0: { // several megabytes of one code and line breaks
            QByteArray bytes;
            bytes.reserve(3 * 1024 * 1024);
            while (bytes.size() < 3 * 1024 * 1024)
                bytes += "7d7d7d\n12,34,56\r\n";
            return bytes;
        }
        case 1: { // binary, NUL bytes included
            QByteArray bytes(int(pick(1, 300)), '\0');
            for (char &c : bytes)
                c = char(pick(0, 255));
            return bytes;
        }
        case 2: {
            static const char broken[] = "\xff\xfe"
                                         "7d\xc3(\xa0\xa1"
                                         "12,3\xe2\x82";
            return QByteArray(broken, sizeof broken - 1);
        }
        case 3:
            return QByteArray("12,34,56\n78,90,12\r\nFFFFFF\n");
        case 4:
            return QStringLiteral("Крапик ЁЖ ß ﬀ 7д7д7д 12,34,56").toUtf8();
        default: {
            static const char *const codes[]
                    = {"7d7d7d", "c87d7d", "10,20,30",    "300,0,0", "-5", "255",       "0A",
                       "$1F",    " 12",    "007,000,255", "ABCDEF1", ",,", "2147483648"};
            return QByteArray(codes[pick(0, int(std::size(codes)) - 1)]);
        }
        }
    }

private:
    static Monkey *&current()
    {
        static Monkey *monkey = nullptr;
        return monkey;
    }

    // The test binary itself on a server of its own, as CTest registers it, but
    // without CTest, whose own time-out would stop a long run. Made here once:
    // the watchdog thread prints it too.
    void prepareReplay()
    {
        QStringList environment{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                                QStringLiteral("MONKEY_SEED=%1").arg(m_seed),
                                QStringLiteral("MONKEY_SECONDS=%1").arg(m_seconds)};
        for (const char *name :
             {"QTEST_FUNCTION_TIMEOUT", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(name))
                environment << QString::fromLatin1(name) + QLatin1Char('=')
                                       + shellQuoted(qEnvironmentVariable(name));
        m_replayEnvironment = environment.join(QLatin1Char(' '));
        m_replayRun = QStringLiteral(
                              "xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' ")
                      + shellQuoted(QCoreApplication::applicationFilePath());
    }

    qint64 pick(qint64 low, qint64 high)
    {
        return std::uniform_int_distribution<qint64>(low, high)(m_random);
    }
    bool chance(int percent) { return pick(0, 99) < percent; }

    void record(const QString &line)
    {
        const QString numbered = QStringLiteral("#%1 %2").arg(m_actions.load()).arg(line);
        m_recent.push_back(numbered);
        if (m_recent.size() > 40)
            m_recent.pop_front();
        m_log.write(numbered.toUtf8() + '\n');
        m_log.flush();
    }

    QString report(const QString &broken)
    {
        QString text = QStringLiteral("%1\nlast actions (whole log in %2):\n")
                               .arg(broken, m_log.fileName());
        for (const QString &line : m_recent)
            text += QStringLiteral("  %1\n").arg(line);
        text += QStringLiteral("replay: %1").arg(replayCommand(m_actions));
        return text;
    }

    QWindow *handle() const { return m_window->windowHandle(); }

    QWidget *target() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return m_window;
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void act()
    {
        const int roll = int(pick(0, 99));
        if (roll < 30)
            pressKey();
        else if (roll < 40)
            typeText();
        else if (roll < 62)
            click();
        else if (roll < 74)
            drag();
        else if (roll < 79)
            wheel();
        else if (roll < 87)
            setClipboard();
        else
            pressFunctionKey();
    }

    QPoint randomPoint(int margin = 0)
    {
        return QPoint(int(pick(-margin, m_window->width() - 1 + margin)),
                      int(pick(-margin, m_window->height() - 1 + margin)));
    }

    void pressKey()
    {
        struct Key
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char *name;
        };
        static const Key keys[] = {
                {Qt::Key_Return, {}, "Return"},
                {Qt::Key_Enter, {}, "Enter"},
                {Qt::Key_Tab, {}, "Tab"},
                {Qt::Key_Backtab, Qt::ShiftModifier, "shift+Tab"},
                {Qt::Key_Backspace, {}, "Backspace"},
                {Qt::Key_Delete, {}, "Delete"},
                {Qt::Key_Left, {}, "Left"},
                {Qt::Key_Right, {}, "Right"},
                {Qt::Key_Up, {}, "Up"},
                {Qt::Key_Down, {}, "Down"},
                {Qt::Key_Home, {}, "Home"},
                {Qt::Key_End, {}, "End"},
                {Qt::Key_PageUp, {}, "PageUp"},
                {Qt::Key_PageDown, {}, "PageDown"},
                {Qt::Key_Escape, {}, "Escape"},
                {Qt::Key_Space, {}, "Space"},
                {Qt::Key_A, Qt::ControlModifier, "ctrl+a"},
                {Qt::Key_V, Qt::ControlModifier, "ctrl+v"},
                {Qt::Key_Insert, Qt::ShiftModifier, "shift+Insert"},
                {Qt::Key_C, Qt::ControlModifier, "ctrl+c"},
                {Qt::Key_X, Qt::ControlModifier, "ctrl+x"},
                {Qt::Key_Z, Qt::ControlModifier, "ctrl+z"},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "ctrl+shift+z"},
                {Qt::Key_Menu, {}, "Menu"},
        };
        const Key &key = keys[pick(0, int(std::size(keys)) - 1)];
        record(QStringLiteral("key %1").arg(QLatin1String(key.name)));
        sendKey(key.key, key.modifiers);
    }

    void pressFunctionKey()
    {
        const int n = int(pick(1, 12));
        record(QStringLiteral("key F%1").arg(n));
        sendKey(Qt::Key(Qt::Key_F1 + n - 1), {});
    }

    void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *to = target();
        if (to->windowHandle())
            QTest::keyClick(to->windowHandle(), key, modifiers);
    }

    void typeText()
    {
        static const QString alphabet = QStringLiteral("0123456789abcdefABCDEFxyz,-$ +.ßЖжё\t");
        QString text;
        const int length = int(pick(1, 8));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(pick(0, alphabet.size() - 1)));
        record(QStringLiteral("type \"%1\"").arg(text));
        for (const QChar c : text) {
            QWidget *to = target();
            if (!to->windowHandle())
                return;
            QTest::sendKeyEvent(QTest::Click, to->windowHandle(), Qt::Key_unknown, c, {});
        }
    }

    Qt::MouseButton randomButton()
    {
        const int roll = int(pick(0, 99));
        return roll < 70 ? Qt::LeftButton : roll < 88 ? Qt::RightButton : Qt::MiddleButton;
    }

    static const char *buttonName(Qt::MouseButton button)
    {
        return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
    }

    void click()
    {
        const QPoint at = randomPoint();
        const Qt::MouseButton button = randomButton();
        const bool twice = chance(10);
        record(QStringLiteral("%1 %2 at %3,%4")
                       .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"),
                            QLatin1String(buttonName(button)))
                       .arg(at.x())
                       .arg(at.y()));
        QCursor::setPos(m_window->mapToGlobal(at));
        if (twice)
            QTest::mouseDClick(handle(), button, {}, at);
        else
            QTest::mouseClick(handle(), button, {}, at);
    }

    void drag()
    {
        const QPoint from = randomPoint();
        const Qt::MouseButton button = chance(85) ? Qt::LeftButton : randomButton();
        const int steps = int(pick(1, 8));
        QString line = QStringLiteral("drag %1 from %2,%3 via")
                               .arg(QLatin1String(buttonName(button)))
                               .arg(from.x())
                               .arg(from.y());
        QList<QPoint> path;
        for (int i = 0; i < steps; ++i) {
            path.append(randomPoint(400));
            line += QStringLiteral(" %1,%2").arg(path.last().x()).arg(path.last().y());
        }
        const int holdMs = int(pick(0, 250));
        record(line + QStringLiteral(", held %1 ms").arg(holdMs));

        QCursor::setPos(m_window->mapToGlobal(from));
        QTest::mousePress(handle(), button, {}, from);
        for (const QPoint &to : path) {
            // The screen sampler reads the real pointer: move it as the events say.
            QCursor::setPos(m_window->mapToGlobal(to));
            QTest::mouseMove(handle(), to);
            settle();
        }
        // The time a user holds the button, for the timers that run meanwhile.
        QTest::qWait(holdMs);
        if (handle())
            QTest::mouseRelease(handle(), button, {}, path.last());
    }

    void wheel()
    {
        const QPoint at = randomPoint();
        const int delta = chance(50) ? 120 : -120;
        record(QStringLiteral("wheel %1 at %2,%3").arg(delta).arg(at.x()).arg(at.y()));
        QWheelEvent event(QPointF(at), QPointF(m_window->mapToGlobal(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        if (QWidget *under = m_window->childAt(at))
            QCoreApplication::sendEvent(under, &event);
    }

    void setClipboard()
    {
        m_clipboardOwner.reset();
        m_deafOwner.reset();
        const int kind = int(pick(0, 7));
        if (kind == 6) {
            record(QStringLiteral("clipboard: owner that never answers"));
            m_deafOwner = std::make_unique<DeafClipboardOwner>();
            return;
        }
        if (kind == 7) {
            record(QStringLiteral("clipboard: empty, no owner"));
            DeafClipboardOwner gone;
            return;
        }
        static const char *const kinds[] = {"3 MB of codes and line breaks",
                                            "binary",
                                            "not UTF-8",
                                            "several lines",
                                            "Cyrillic",
                                            "a code"};
        const int variant = kind == 5 ? 5 : kind;
        const QByteArray bytes = clipboardBytes(variant);
        record(QStringLiteral("clipboard: %1 (%2 bytes%3)")
                       .arg(QLatin1String(kinds[variant]))
                       .arg(bytes.size())
                       .arg(bytes.size() < 64
                                    ? QStringLiteral(", hex ") + QString::fromLatin1(bytes.toHex())
                                    : QString()));
        m_clipboardOwner = std::make_unique<XclipOwner>(bytes);
    }

    // A popup menu is open: choose one of its items, or close it.
    void answerPopup()
    {
        for (int depth = 0; depth < 4; ++depth) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QList<QAction *> items;
            for (QAction *action : menu->actions())
                if (action->isEnabled() && !action->isSeparator() && action->isVisible())
                    items.append(action);
            if (items.isEmpty() || chance(30)) {
                record(QStringLiteral("menu: closed"));
                menu->close();
            } else {
                QAction *item = items.at(int(pick(0, items.size() - 1)));
                record(QStringLiteral("menu: \"%1\"").arg(item->text()));
                menu->close();
                item->trigger();
            }
            settle();
        }
    }

    void closePopups()
    {
        while (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            settle();
        }
    }

    // --- the watchdog: a thread that ends the run when the loop stops ---

    void beat() { m_lastBeat.store(std::chrono::steady_clock::now().time_since_epoch().count()); }

    static void onDeath()
    {
        if (Monkey *monkey = current()) {
            const QByteArray line = "monkey: died at action "
                                    + QByteArray::number(monkey->m_actions) + "; replay: "
                                    + monkey->replayCommand(monkey->m_actions).toLocal8Bit() + '\n';
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        }
    }

    void startWatchdog()
    {
#ifdef MONKEY_HAVE_SANITIZER
        __sanitizer_set_death_callback(&Monkey::onDeath);
#endif
        beat();
        m_watching = true;
        m_watchdog = std::thread([this] {
            using namespace std::chrono;
            while (m_watching.load()) {
                std::this_thread::sleep_for(milliseconds(200));
                const auto last
                        = steady_clock::time_point(steady_clock::duration(m_lastBeat.load()));
                if (steady_clock::now() - last > seconds(5)) {
                    const QByteArray line = "monkey: HANG, no response within 5 s at action "
                                            + QByteArray::number(m_actions) + " (see the log "
                                            + m_log.fileName().toLocal8Bit() + "); replay: "
                                            + replayCommand(m_actions).toLocal8Bit() + '\n';
                    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
                    std::fflush(stderr);
                    _exit(3);
                }
            }
        });
    }

    void stopWatchdog()
    {
        m_watching = false;
        if (m_watchdog.joinable())
            m_watchdog.join();
    }

    QWidget *m_window;
    QString m_testName;
    QString m_replayEnvironment;
    QString m_replayRun;
    quint32 m_seed = 0;
    int m_maxActions = 0;
    int m_seconds = 60;
    std::mt19937 m_random;
    std::atomic<int> m_actions{0};
    bool m_answering = false;
    int m_checks = 0;
    QFile m_log;
    std::deque<QString> m_recent;
    LinkCatcher m_links;
    std::unique_ptr<XclipOwner> m_clipboardOwner;
    std::unique_ptr<DeafClipboardOwner> m_deafOwner;
    std::atomic<long long> m_lastBeat{0};
    std::atomic<bool> m_watching{false};
    std::thread m_watchdog;
};

} // namespace testsupport
