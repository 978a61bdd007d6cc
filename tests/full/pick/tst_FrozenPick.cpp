// The order in which a pick where the screen cannot be read live tries its
// ways: the first snapshot wins; a way the session lacks or the user refuses
// passes to the next; a way that answers wrongly or not at all ends the pick
// with its reason and opens nothing else; with no snapshot, the pickers.
#include "full/screen/FakeScreenReader.h"
#include "pick/FrozenPick.h"
#include "capture/ScreenCapture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// One way, answering as told.
class ScriptedCapture final : public ScreenCapture
{
public:
    ScriptedCapture(ScreenPath path, CaptureStatus snapshot, CaptureStatus picker, QList<int> &log,
                    int id)
        : m_path(path),
          m_snapshot(snapshot),
          m_picker(picker),
          m_log(log),
          m_id(id)
    { }
    ScreenPath path() const override { return m_path; }
    // A way never drops out here; one the session lacks is played by the answer Unavailable
    // instead, so it still shows up in the log.
    bool available() override { return true; }
    // Answers before it returns, which lets the test check the outcome straight after begin()
    // without running the event loop.
    void startCapture(CaptureDone done) override
    {
        m_log.append(m_id);
        QList<CapturedOutput> outputs;
        // With empty set, the status still says Done but the list has no outputs.
        if (m_snapshot == CaptureStatus::Done && !empty) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            // The picture is in physical pixels: a screen of 1280 x 1024 at a ratio of 1.5 gives
            // 1920 x 1536.
            QImage image(screen->size() * screen->devicePixelRatio(), QImage::Format_RGB32);
            image.fill(Qt::gray);
            outputs.append({screen->name(), image});
        }
        done(m_snapshot, outputs);
    }
    void startPickColor(PickDone done) override
    {
        // The minus sign tells a picker call from a snapshot call of the same way in the one log.
        m_log.append(-m_id);
        // Any status but Done carries an invalid colour.
        done(m_picker, m_picker == CaptureStatus::Done ? QColor(1, 2, 3) : QColor());
    }
    bool empty = false; // "done", with no picture

private:
    ScreenPath m_path;
    CaptureStatus m_snapshot;
    CaptureStatus m_picker;
    // Both ways append to the same list, which is what records the order between them. The list
    // belongs to the test and must outlive the captures.
    QList<int> &m_log;
    int m_id;
};

using Status = CaptureStatus;

} // namespace

class tst_FrozenPick : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

void tst_FrozenPick::order_data()
{
    // Two ways, 1 and 2: what each answers to a snapshot and to a pick; the
    // ways asked, in order (a negative number: its picker); how the pick ends.
    QTest::addColumn<QList<int>>("answers"); // snapshot 1, picker 1, snapshot 2, picker 2
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QString>("end");
    const int done = int(Status::Done), none = int(Status::Unavailable), no = int(Status::Refused),
              bad = int(Status::Failed), late = int(Status::TimedOut);
    QTest::newRow("the first snapshot wins")
            << QList<int>{done, none, done, none} << QList<int>{1} << "shown 1";
    QTest::newRow("missing: the next")
            << QList<int>{none, none, done, none} << QList<int>{1, 2} << "shown 2";
    QTest::newRow("refused: the next")
            << QList<int>{no, none, done, none} << QList<int>{1, 2} << "shown 2";
    // Everything after the bad answer would succeed if asked, so a pick that went on would end
    // differently and log more than 1.
    QTest::newRow("a wrong answer ends it")
            << QList<int>{bad, done, done, done} << QList<int>{1} << "failed bad";
    QTest::newRow("no answer ends it, no picker opens")
            << QList<int>{late, done, done, done} << QList<int>{1} << "failed late";
    // Both snapshots are tried before any picker. Then picker 1 is missing and picker 2 delivers,
    // hence 1, 2, -1, -2.
    QTest::newRow("no snapshot: the first picker")
            << QList<int>{no, none, none, done} << QList<int>{1, 2, -1, -2} << "colour";
    // A refusal means different things in the two rounds: for a snapshot the next way is asked,
    // for a picker the pick is over, though picker 2 would have answered.
    QTest::newRow("the picker closed by the user")
            << QList<int>{no, no, none, done} << QList<int>{1, 2, -1} << "cancelled";
    QTest::newRow("the picker answers wrongly")
            << QList<int>{none, bad, none, done} << QList<int>{1, 2, -1} << "failed bad";
    QTest::newRow("nothing at all")
            << QList<int>{none, none, none, none} << QList<int>{1, 2, -1, -2} << "failed none";
    // Adding 100 flags a Done without a picture; order() takes the status from the remainder by
    // 100 and the flag from the hundreds, so status values have to stay below 100.
    QTest::newRow("a snapshot with no picture")
            << QList<int>{done + 100, none, done, none} << QList<int>{1} << "failed bad";
}

void tst_FrozenPick::order()
{
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, asked);
    QFETCH(QString, end);

    FakeScreenReader live(QGuiApplication::primaryScreen()->geometry());
    // Switches live reading off, the situation in which the pick has to go through its captures.
    live.liveReadable = false;
    FrozenPick pick(&live);
    QList<int> log;
    std::vector<std::unique_ptr<ScreenCapture>> captures;
    for (int way = 1; way <= 2; ++way) {
        // Way 1 reads answers 0 and 1, way 2 reads 2 and 3: snapshot first, then picker.
        const int snapshot = answers.at(2 * way - 2);
        // The two paths differ so that the path given by shown can be turned back into the number
        // of the way.
        auto capture = std::make_unique<ScriptedCapture>(
                way == 1 ? ScreenPath::WaylandCapture : ScreenPath::PortalScreenshot,
                Status(snapshot % 100), Status(answers.at(2 * way - 1)), log, way);
        capture->empty = snapshot >= 100;
        captures.push_back(std::move(capture));
    }
    pick.setCaptures(std::move(captures));

    QString ended;
    // All signals are connected before begin(), because the scripted ways answer during that call
    // and a later connection would miss the end.
    connect(&pick, &FrozenPick::shown, this, [&](ScreenPath path) {
        ended = path == ScreenPath::WaylandCapture ? QStringLiteral("shown 1")
                                                   : QStringLiteral("shown 2");
    });
    connect(&pick, &FrozenPick::colorPicked, this, [&](const QColor &color) {
        // A mismatch leaves only the lambda, so ended stays empty and the comparison after begin()
        // fails as well.
        QCOMPARE(color, QColor(1, 2, 3));
        ended = QStringLiteral("colour");
    });
    connect(&pick, &FrozenPick::cancelled, this, [&] { ended = QStringLiteral("cancelled"); });
    connect(&pick, &FrozenPick::failed, this, [&](FrozenPick::Failure why) {
        ended = why == FrozenPick::Failure::NoWay      ? QStringLiteral("failed none")
                : why == FrozenPick::Failure::NoAnswer ? QStringLiteral("failed late")
                                                       : QStringLiteral("failed bad");
    });
    pick.begin(11);
    QCOMPARE(ended, end);
    QCOMPARE(log, asked);
    QCOMPARE(pick.pending(), false);
    // Only a snapshot on show keeps the pick active; a colour, a cancel or a failure has already
    // closed it.
    QCOMPARE(pick.active(), end.startsWith(QLatin1String("shown")));
    pick.finish();
}

QTEST_MAIN(tst_FrozenPick)
#include "tst_FrozenPick.moc"
