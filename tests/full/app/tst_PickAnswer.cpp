// The answer of "krapik-pro --pick" on a fake screen: the first way the pick
// ends is the one printed and returned, even when more input reaches the
// covers in the same turn of the event loop.
#include "app/PickAnswer.h"
#include "clipboard/ClipboardKeeper.h"
#include "full/screen/FakeScreenReader.h"
#include "pick/FrozenPick.h"
#include "capture/ScreenCapture.h"
#include "pick/ScreenCover.h"
#include "pick/ScreenPick.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// One input on a cover: "click x,y", "right click", "Enter" or "Escape".
void post(QWidget *cover, const QString &input)
{
    const auto key = [cover](int code) {
        QCoreApplication::postEvent(cover, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier));
        QCoreApplication::postEvent(cover, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier));
    };
    const auto click = [cover](Qt::MouseButton button, const QPointF &at) {
        const QPointF global = cover->mapToGlobal(at);
        QCoreApplication::postEvent(cover, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                           button, button, Qt::NoModifier));
        QCoreApplication::postEvent(cover, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                           button, Qt::NoButton, Qt::NoModifier));
    };
    if (input == QLatin1String("Enter")) {
        key(Qt::Key_Return);
    } else if (input == QLatin1String("Escape")) {
        key(Qt::Key_Escape);
    } else if (input == QLatin1String("right click")) {
        click(Qt::RightButton, QPointF(5, 5));
    } else {
        const QStringList at = input.section(QLatin1Char(' '), 1).split(QLatin1Char(','));
        QCOMPARE(at.size(), 2);
        click(Qt::LeftButton, QPointF(at.at(0).toInt(), at.at(1).toInt()));
    }
}

QString hexCode(QRgb color)
{
    return QString::asprintf("%02X%02X%02X", qRed(color), qGreen(color), qBlue(color));
}

QString decCode(QRgb color)
{
    return QString::asprintf("%d,%d,%d", qRed(color), qGreen(color), qBlue(color));
}

// A clipboard that takes nothing, as Wayland's where no window of ours has the keyboard.
class RefusingKeeper final : public ClipboardKeeperBackend
{
public:
    void put(const QString &, Settled settled, Released) override
    {
        settled(ClipboardLasting::NotPut);
    }
};

// The desktop's own picker, where no snapshot can be had: it gives one colour.
class DesktopPicker final : public ScreenCapture
{
public:
    ScreenPath path() const override { return ScreenPath::PortalScreenshot; }
    bool available() override { return false; }
    bool offersPickColor() override { return true; }
    bool pickColor(QColor &color) override
    {
        color = QColor(0x12, 0x34, 0x56);
        return true;
    }
};

} // namespace

class tst_PickAnswer : public QObject
{
    Q_OBJECT

private slots:
    void firstEndCounts_data();
    void firstEndCounts();
    void copy_data();
    void copy();
    void notCopied_data();
    void notCopied();
    void noWayToReadTheScreen();
};

void tst_PickAnswer::firstEndCounts_data()
{
    QTest::addColumn<QStringList>("inputs"); // all posted at once, once the covers are up
    QTest::addColumn<krapik::Notation>("notation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    const QRgb at = FakeScreenReader::coordinateColor(40, 30);
    const QRgb elsewhere = FakeScreenReader::coordinateColor(90, 70);
    using N = krapik::Notation;
    // clang-format off
    QTest::newRow("a click") << QStringList{"click 40,30"} << N::Hex << 0 << hexCode(at);
    QTest::newRow("a click, DEC") << QStringList{"click 40,30"} << N::Dec << 0 << decCode(at);
    QTest::newRow("Escape") << QStringList{"Escape"} << N::Hex << 1 << QString();
    QTest::newRow("a right click") << QStringList{"right click"} << N::Hex << 1 << QString();
    QTest::newRow("two clicks: the first") << QStringList{"click 40,30", "click 90,70"} << N::Hex << 0 << hexCode(at);
    QTest::newRow("a click, then Enter") << QStringList{"click 40,30", "Enter"} << N::Dec << 0 << decCode(at);
    QTest::newRow("a click, then Escape") << QStringList{"click 40,30", "Escape"} << N::Hex << 0 << hexCode(at);
    QTest::newRow("Escape, then a click") << QStringList{"Escape", "click 90,70"} << N::Hex << 1 << QString();
    QTest::newRow("a right click, then a click") << QStringList{"right click", "click 90,70"} << N::Hex << 1 << QString();
    QTest::newRow("Enter twice") << QStringList{"click 90,70", "Enter", "Enter"} << N::Hex << 0 << hexCode(elsewhere);
    // clang-format on
}

void tst_PickAnswer::firstEndCounts()
{
    QFETCH(QStringList, inputs);
    QFETCH(krapik::Notation, notation);
    QFETCH(int, status);
    QFETCH(QString, line);

    FakeScreenReader screen(QGuiApplication::primaryScreen()->geometry());
    ScreenPick pick(&screen);
    PickAnswer answer(pick, notation);
    QSignalSpy finished(&answer, &PickAnswer::finished);
    auto *frozen = pick.findChild<FrozenPick *>();
    QVERIFY(frozen);
    connect(&pick, &ScreenPick::frozenShown, this, [&] {
        QVERIFY(!frozen->covers().isEmpty());
        for (const QString &input : std::as_const(inputs))
            post(frozen->covers().first(), input);
    });

    answer.run();
    QVERIFY(answer.answered());
    QCOMPARE(int(answer.status()), status);
    QCOMPARE(answer.line(), line);
    // The inputs after the first end reach the pick after the loop stops,
    // and find the answer given.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(int(answer.status()), status);
    QCOMPARE(answer.line(), line);
}

void tst_PickAnswer::copy_data()
{
    QTest::addColumn<QStringList>("inputs"); // all posted at once, once the covers are up
    QTest::addColumn<krapik::Notation>("notation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("clipboard"); // afterwards

    const QRgb at = FakeScreenReader::coordinateColor(40, 30);
    const QString before = QStringLiteral("before the pick");
    using N = krapik::Notation;
    // clang-format off
    QTest::newRow("a click") << QStringList{"click 40,30"} << N::Hex << 0 << hexCode(at);
    QTest::newRow("Enter, DEC") << QStringList{"click 40,30", "Enter"} << N::Dec << 0 << decCode(at);
    QTest::newRow("Escape") << QStringList{"Escape"} << N::Hex << 1 << before;
    QTest::newRow("a right click, then a click") << QStringList{"right click", "click 40,30"} << N::Hex << 1 << before;
    QTest::newRow("a click, then Escape") << QStringList{"click 40,30", "Escape"} << N::Hex << 0 << hexCode(at);
    // clang-format on
}

// With --copy the code the command prints is the clipboard's text, put there
// while the covers are still up (on Wayland only a window with the keyboard
// may set it); a cancel leaves the clipboard alone.
void tst_PickAnswer::copy()
{
    QFETCH(QStringList, inputs);
    QFETCH(krapik::Notation, notation);
    QFETCH(int, status);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(QStringLiteral("before the pick"));
    FakeScreenReader screen(QGuiApplication::primaryScreen()->geometry());
    ScreenPick pick(&screen);
    PickAnswer answer(pick, notation);
    ClipboardKeeper keeper;
    answer.copyTo(&keeper);
    auto *frozen = pick.findChild<FrozenPick *>();
    QVERIFY(frozen);
    connect(&pick, &ScreenPick::frozenShown, this, [&] {
        for (const QString &input : std::as_const(inputs))
            post(frozen->covers().first(), input);
    });
    QList<qsizetype> coversAtChange;
    const QObject watching;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, &watching,
            [&] { coversAtChange.append(frozen->covers().size()); });

    answer.run();
    QCOMPARE(int(answer.status()), status);
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    const krapik::pro::CommandAnswer command = answer.commandAnswer();
    QCOMPARE(command.status, status);
    QCOMPARE(command.error, QString());
    if (status != 0) {
        QCOMPARE(coversAtChange, QList<qsizetype>());
        QCOMPARE(command.output, QString());
        return;
    }
    QCOMPARE(command.output, clipboard);
    QCOMPARE(coversAtChange, QList<qsizetype>{1});
    QVERIFY(keeper.isSettled());
    QCOMPARE(keeper.lasting(), ClipboardLasting::Served);
}

void tst_PickAnswer::notCopied_data()
{
    QTest::addColumn<bool>("covers");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("why");
    QTest::newRow("picked on a cover") << true << hexCode(FakeScreenReader::coordinateColor(40, 30))
                                       << QStringLiteral("система не приняла его");
    QTest::newRow("picked by the desktop's own picker")
            << false << QStringLiteral("123456") << QStringLiteral("пипеткой рабочего стола");
}

// A code the clipboard did not take is still printed, with status 0, and a
// line on standard error says so, and why where it is known.
void tst_PickAnswer::notCopied()
{
    QFETCH(bool, covers);
    QFETCH(QString, code);
    QFETCH(QString, why);

    FakeScreenReader screen(QGuiApplication::primaryScreen()->geometry());
    ScreenPick pick(&screen);
    auto *frozen = pick.findChild<FrozenPick *>();
    QVERIFY(frozen);
    if (!covers) {
        std::vector<std::unique_ptr<ScreenCapture>> captures;
        captures.push_back(std::make_unique<DesktopPicker>());
        frozen->setCaptures(std::move(captures));
    }
    connect(&pick, &ScreenPick::frozenShown, this,
            [&] { post(frozen->covers().first(), QStringLiteral("click 40,30")); });
    PickAnswer answer(pick, krapik::Notation::Hex);
    ClipboardKeeper keeper(std::make_unique<RefusingKeeper>());
    answer.copyTo(&keeper);
    answer.run();

    const krapik::pro::CommandAnswer command = answer.commandAnswer();
    QCOMPARE(command.status, 0);
    QCOMPARE(command.output, code);
    QVERIFY2(command.error.startsWith(QStringLiteral("krapik-pro: код не скопирован")),
             qPrintable(command.error));
    QVERIFY2(command.error.contains(why), qPrintable(command.error));
}

// Where nothing reads the screen the pick ends at once, with the reason.
void tst_PickAnswer::noWayToReadTheScreen()
{
    FakeScreenReader screen(QGuiApplication::primaryScreen()->geometry());
    screen.liveReadable = false;
    ScreenPick pick(&screen);
    pick.findChild<FrozenPick *>()->setCaptures({});
    PickAnswer answer(pick, krapik::Notation::Hex);
    answer.run();
    QVERIFY(answer.answered());
    QCOMPARE(answer.status(), PickAnswer::Status::Unreadable);
    QCOMPARE(answer.line(), ScreenPick::failureMessage(FrozenPick::Failure::NoWay));
    const krapik::pro::CommandAnswer command = answer.commandAnswer();
    QCOMPARE(command.status, 3);
    QCOMPARE(command.output, QString());
    QCOMPARE(command.error, QStringLiteral("krapik-pro: ") + answer.line());
}

QTEST_MAIN(tst_PickAnswer)
#include "tst_PickAnswer.moc"
