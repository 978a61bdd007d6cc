// krapik-pro's screen pick on the KDE and GNOME desktops of wayland-session.sh,
// with the real window: a full-screen window of ours whose every pixel encodes
// its position, the pointer helper of the session, and exact-pixel checks.
// What each session variant (KRAPIK_SESSION_VARIANT) must do:
//   kwin           krapik's desktop entry installed: KWin's ScreenShot2 gives
//                  the snapshot, through a pipe, no file;
//   kwin-noentry   no entry: KWin refuses, the portal is asked next; with
//                  plasma-workspace's dialogs it refuses too and KWin's own
//                  colour picker takes one pixel, without them its KDE
//                  backend falls and the loupe says so;
//   kwin-noentry-noplasma  the same with those dialogs hidden (as root);
//   gnome          the screenshot permission granted: the portal's
//                  Screenshot, whose file is removed after reading;
//   gnome-refused  the permission refused: a message, and no other picker
//                  opened unasked.
// The calls on the session bus are watched with dbus-monitor, so that the way
// taken (and the ways not taken) show.
#include "wayland/KrapikProFixture.h"
#include "wayland/PatternWindow.h"
#include "pick/FrozenPick.h"
#include "pick/ScreenPick.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

constexpr QSize Screen(1024, 768);

// Linux key codes, as the pointer helpers take them.
constexpr int KeyEscape = 1;
constexpr int KeyEnter = 28;
constexpr int KeySpace = 57;
constexpr int KeyUp = 103;
constexpr int KeyLeft = 105;
constexpr int KeyRight = 106;
constexpr int KeyDown = 108;

// What a session variant must do.
struct Desktop
{
    QByteArray variant;
    QByteArray compositor;
    // The way that gives the snapshot; None where no snapshot comes.
    ScreenPath path;
};

const Desktop Desktops[] = {
        {"kwin", "kwin", ScreenPath::KWinScreenshot},
        {"kwin-noentry", "kwin", ScreenPath::None},
        {"kwin-noentry-noplasma", "kwin", ScreenPath::None},
        {"gnome", "gnome", ScreenPath::PortalScreenshot},
        {"gnome-refused", "gnome", ScreenPath::None},
};

// The calls on the session bus that tell which way a pick went: KWin's
// ScreenShot2, the portal's Screenshot and PickColor, and errors.
class BusWatch
{
public:
    bool start()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
                QStringLiteral("dbus-monitor"),
                {QStringLiteral("--session"), QStringLiteral("--monitor"),
                 QStringLiteral("type='method_call',interface='org.kde.KWin.ScreenShot2'"),
                 QStringLiteral("type='method_call',interface='org.freedesktop.portal.Screenshot'"),
                 QStringLiteral("type='error'")});
        if (!m_process.waitForStarted())
            return false;
        // The monitor says it took over its name before it watches.
        return QTest::qWaitFor([this] { return count("member=NameLost") > 0; }, 10000);
    }
    ~BusWatch()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }
    // How many lines so far hold `what`.
    int count(const char *what)
    {
        m_seen += m_process.readAllStandardOutput();
        return int(m_seen.count(what));
    }
    int kwinCaptures() { return count("member=CaptureScreen"); }
    int kwinRefusals() { return count("org.kde.KWin.ScreenShot2.Error.NoAuthorized"); }
    int portalScreenshots()
    {
        return count("interface=org.freedesktop.portal.Screenshot; member=Screenshot");
    }
    int portalPickers() { return count("member=PickColor"); }

private:
    QProcess m_process;
    QByteArray m_seen;
};

// The pictures under the session's home, its Pictures folder among them, by
// path: a screenshot left behind shows here, whatever its name.
QStringList picturesAtHome()
{
    QStringList found;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QImageReader::imageFormat(path).isEmpty())
            found.append(path);
    }
    found.sort();
    return found;
}

} // namespace

class tst_KrapikProDesktops : public KrapikProFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pickAPixel_data();
    void pickAPixel();
    void keys_data();
    void keys();
    void quickPickFromTheCommandLine();
    void refused();
    void desktopPicker_data();
    void desktopPicker();

private:
    bool frozen() const { return m_desktop.path != ScreenPath::None; }
    // Where KWin refuses our snapshot and the KDE portal's own dialogs are
    // installed (plasma-workspace), the portal refuses its snapshot too and
    // KWin's own colour picker takes the pixel; without them the portal fails.
    bool desktopPickerServes() const
    {
        return m_desktop.compositor == "kwin" && !frozen()
               && QFile::exists(QStringLiteral(KRAPIK_PLASMA_DIALOGS "/qmldir"));
    }
    // Starts a pick as a click on the loupe does and waits for the cover.
    ScreenCover *openCover() override;
    // Moves the pointer until the pattern sees it: the desktop shows the
    // pattern under it, no cover of ours.
    bool pointerOnPattern();
    // Waits for the desktop to draw a new frame of the pattern.
    bool patternFramed();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Moves the pointer onto a pixel until the pick follows it there.
    bool aimAt(ScreenCover *cover, QPoint at) override;
    // The real key, to the cover the desktop gave the keyboard.
    bool pressEscape(ScreenCover *cover) override;
    // The snapshots asked of this desktop's way so far.
    int snapshotsAsked()
    {
        return m_desktop.path == ScreenPath::KWinScreenshot ? m_bus.kwinCaptures()
                                                            : m_bus.portalScreenshots();
    }
    // The checks every pick ends with: the way the bus saw, and no file left.
    void checkBusAndFiles(int snapshots);

    Desktop m_desktop;
    BusWatch m_bus;
    QStringList m_pictures;
    QList<ScreenPath> m_shown;
    int m_spot = 0;
    int m_updates = 0;
    std::unique_ptr<PatternWindow> m_pattern;
};

void tst_KrapikProDesktops::initTestCase()
{
    const auto known = std::find_if(std::begin(Desktops), std::end(Desktops),
                                    [&](const Desktop &d) { return d.variant == variant(); });
    QVERIFY2(known != std::end(Desktops), variant().constData());
    m_desktop = *known;
    QCOMPARE(qgetenv("KRAPIK_COMPOSITOR"), m_desktop.compositor);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    m_pointer = std::make_unique<SessionPointer>();
    QVERIFY2(m_pointer->start(Screen), "the pointer helper did not start");
    QVERIFY2(m_bus.start(), "dbus-monitor did not start");

    // The window first, then the pattern over the whole screen: on both
    // desktops a new window goes above, so that every pixel a pick sees is
    // the pattern's, whatever place the desktop gave the window.
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->btnLoupeClick();
    QVERIFY(form->Loupe->isVisible());
    connect(form->findChild<FrozenPick *>(), &FrozenPick::shown, this,
            [this](ScreenPath path) { m_shown.append(path); });

    m_pattern = std::make_unique<PatternWindow>();
    m_pattern->showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(m_pattern.get()));
    QTRY_COMPARE(m_pattern->size(), Screen);
    m_pattern->windowHandle()->installEventFilter(this);
    // Motion reaches the pattern once the desktop shows it full screen.
    QVERIFY(pointerOnPattern());
    m_pictures = picturesAtHome();
}

void tst_KrapikProDesktops::cleanup()
{
    // A failed check may leave a pick open: the next case starts afresh.
    form->findChild<ScreenPick *>()->cancel();
    QTRY_VERIFY(covers().isEmpty());
    // Hidden here is not yet gone from the desktop, whose next snapshot
    // would show the cover still: the pointer on the pattern again, then a
    // frame of the pattern drawn by the desktop since.
    QVERIFY(pointerOnPattern());
    QVERIFY(patternFramed());
}

bool tst_KrapikProDesktops::patternFramed()
{
    // A fresh frame of the pattern given to the desktop now; Qt delivers the
    // next update request once the desktop says it drew that frame.
    m_pattern->repaint();
    const int before = m_updates;
    m_pattern->windowHandle()->requestUpdate();
    return QTest::qWaitFor([&] { return m_updates > before; }, 5000);
}

bool tst_KrapikProDesktops::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && m_pattern && watched == m_pattern->windowHandle())
        ++m_updates;
    return QObject::eventFilter(watched, event);
}

bool tst_KrapikProDesktops::pointerOnPattern()
{
    // Somewhere new each time, so that there is motion to see.
    for (int tries = 0; tries < 40; ++tries) {
        const QPoint at(40 + m_spot % 50, 500 + m_spot % 37);
        ++m_spot;
        if (!m_pointer->move(at))
            return false;
        if (QTest::qWaitFor([&] { return m_pattern->moved == at; }, 500))
            return true;
    }
    return false;
}

ScreenCover *tst_KrapikProDesktops::openCover()
{
    const qsizetype shownBefore = m_shown.size();
    QTest::mouseClick(form->Loupe, Qt::LeftButton, Qt::NoModifier, QPoint(96, 48));
    // The portal may take its time over its first answer.
    if (!QTest::qWaitFor([&] { return m_shown.size() > shownBefore && covers().size() == 1; },
                         20000)) {
        qWarning() << "no covers; the loupe says" << form->lblScreenMessage->text();
        return nullptr;
    }
    if (m_shown.last() != m_desktop.path) {
        qWarning() << "the snapshot came from" << screenPathName(m_shown.last()) << "instead of"
                   << screenPathName(m_desktop.path);
        return nullptr;
    }
    ScreenCover *cover = covers().first();
    // The whole monitor, pixel for pixel: the pattern is all the desktop shows.
    const QImage &image = cover->part().image;
    if (image.size() != Screen) {
        qWarning() << "a snapshot of" << image.size();
        return nullptr;
    }
    QRect unlike;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != FakeScreenReader::coordinateColor(x, y))
                unlike |= QRect(x, y, 1, 1);
        }
    }
    if (!unlike.isEmpty()) {
        qWarning() << "the snapshot differs from the screen within" << unlike;
        return nullptr;
    }
    const bool shown
            = QTest::qWaitForWindowExposed(cover)
              && QTest::qWaitFor([&] { return cover->geometry() == QRect(QPoint(0, 0), Screen); },
                                 5000);
    return shown ? cover : nullptr;
}

bool tst_KrapikProDesktops::aimAt(ScreenCover *cover, QPoint at)
{
    // A pointer already standing there when the cover came gives no motion:
    // from next to it, then onto it. The cover's own view shows where this
    // pick points; the window's loupe may still show the last one's point.
    const auto there = [&] {
        return cover->lens()->isVisible() && cover->lens()->Center() == at
               && form->Loupe->Center() == at;
    };
    for (int tries = 0; tries < 20; ++tries) {
        if (!m_pointer->move(at + QPoint(tries % 2 ? -3 : 3, 2)) || !m_pointer->move(at))
            return false;
        if (QTest::qWaitFor(there, 500))
            return true;
    }
    return false;
}

bool tst_KrapikProDesktops::pressEscape(ScreenCover *cover)
{
    return QTest::qWaitFor([cover] { return cover->isActiveWindow(); })
           && m_pointer->key(KeyEscape);
}

void tst_KrapikProDesktops::checkBusAndFiles(int snapshots)
{
    switch (m_desktop.path) {
    case ScreenPath::KWinScreenshot:
        // One monitor, one capture a pick; the portal is never asked.
        QCOMPARE(m_bus.kwinCaptures(), snapshots);
        QCOMPARE(m_bus.kwinRefusals(), 0);
        QCOMPARE(m_bus.portalScreenshots(), 0);
        break;
    case ScreenPath::PortalScreenshot:
        QCOMPARE(m_bus.portalScreenshots(), snapshots);
        break;
    default:
        break;
    }
    QCOMPARE(m_bus.portalPickers(), 0);
    // The portal's picture is removed once read; KWin's comes through a pipe.
    QCOMPARE(picturesAtHome(), m_pictures);
}

void tst_KrapikProDesktops::pickAPixel_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("a pixel of our window") << QPoint(157, 83);
    QTest::newRow("the next pixel") << QPoint(158, 83);
    QTest::newRow("the bottom right pixel") << QPoint(1023, 767);
}

void tst_KrapikProDesktops::pickAPixel()
{
    if (!frozen())
        QSKIP("no snapshot on this desktop");
    QFETCH(QPoint, at);
    const int picksBefore = snapshotsAsked();
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    // The view next to the pointer, the window's loupe and the sampler all
    // read the frozen pixel.
    QVERIFY(aimAt(cover, at));
    QTRY_COMPARE(QColor(form->Loupe->WorkBitmap().pixel(96, 48)), patternAt(at));
    QTRY_COMPARE(form->edCode->text(), hexCode(patternAt(at)));

    QVERIFY(m_pointer->click(SessionPointer::LeftButton));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), patternAt(at));
    QCOMPARE(form->edCode->text(), hexCode(patternAt(at)));
    QVERIFY(!form->lblScreenMessage->isVisible());
    checkBusAndFiles(picksBefore + 1);
}

void tst_KrapikProDesktops::keys_data()
{
    // Real keys through the session's input, one physical pixel a press.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("pickKey");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right, down, Enter")
            << QPoint(100, 50) << QList<int>{KeyRight, KeyDown} << KeyEnter << QPoint(101, 51);
    QTest::newRow("left, up, up, Space") << QPoint(300, 200) << QList<int>{KeyLeft, KeyUp, KeyUp}
                                         << KeySpace << QPoint(299, 198);
}

void tst_KrapikProDesktops::keys()
{
    if (!frozen())
        QSKIP("no snapshot on this desktop");
    QFETCH(QPoint, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, pickKey);
    QFETCH(QPoint, to);
    const int picksBefore = snapshotsAsked();
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    QVERIFY(aimAt(cover, from));
    QTRY_VERIFY(cover->isActiveWindow());

    for (int key : keys)
        QVERIFY(m_pointer->key(key));
    QTRY_COMPARE(cover->lens()->Center(), to);
    QVERIFY(cover->keyAimed());
    QTRY_COMPARE(form->Loupe->Center(), to);
    QTRY_COMPARE(QColor(form->Loupe->WorkBitmap().pixel(96, 48)), patternAt(to));
    QVERIFY(m_pointer->key(pickKey));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), patternAt(to));
    QCOMPARE(form->edCode->text(), hexCode(patternAt(to)));
    checkBusAndFiles(picksBefore + 1);
}

void tst_KrapikProDesktops::quickPickFromTheCommandLine()
{
    if (!frozen())
        QSKIP("no snapshot on this desktop");
    quickPick(QPoint(301, 202), *m_pattern);
}

void tst_KrapikProDesktops::refused()
{
    if (frozen())
        QSKIP("this desktop gives a snapshot");
    if (desktopPickerServes())
        QSKIP("KWin's own picker serves here (desktopPicker)");
    const QString message = ScreenPick::failureMessage(FrozenPick::Failure::BadAnswer);
    // A colour of our own, which no failed pick may change.
    form->sbR->setValue(12);
    form->sbG->setValue(34);
    form->sbB->setValue(56);
    const QColor before = tracks();
    const QString codeBefore = form->edCode->text();

    // Twice: a failed pick leaves the window ready to try again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const int asked = m_bus.portalScreenshots();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form->Loupe, Qt::LeftButton, Qt::NoModifier, QPoint(96, 48));
        // The portal is asked, and its answer (2, "other") ends the pick.
        QTRY_COMPARE_WITH_TIMEOUT(m_bus.portalScreenshots(), asked + 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!form->findChild<ScreenPick *>()->frozenPickOpen(), 30000);
        qInfo("attempt %d: the message after %lld ms", attempt, qlonglong(clock.elapsed()));
        QVERIFY(form->lblScreenMessage->isVisible());
        QCOMPARE(form->lblScreenMessage->text(), message);
        QVERIFY(m_shown.isEmpty());
        QVERIFY(covers().isEmpty());
        QCOMPARE(tracks(), before);
        QCOMPARE(form->edCode->text(), codeBefore);
        QVERIFY(!form->cp->Enabled());
        // No other picker opened unasked: the portal's PickColor follows a
        // refusal by the user (answer 1) only.
        QCOMPARE(m_bus.portalPickers(), 0);
        QCOMPARE(picturesAtHome(), m_pictures);
    }
    if (m_desktop.compositor == "kwin") {
        // KWin was asked first and said no, once: not asked again this run.
        QCOMPARE(m_bus.kwinCaptures(), 1);
        QCOMPARE(m_bus.kwinRefusals(), 1);
    }
}

void tst_KrapikProDesktops::desktopPicker_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("escape");
    QTest::newRow("a click on a pixel") << QPoint(301, 202) << false;
    QTest::newRow("Escape") << QPoint(157, 83) << true;
}

// KWin refuses the snapshot, and so does the portal: the desktop's own picker
// takes one pixel, exactly, or Escape ends it and nothing changes.
void tst_KrapikProDesktops::desktopPicker()
{
    if (!desktopPickerServes())
        QSKIP("the desktop's own picker does not serve here");
    QFETCH(QPoint, at);
    QFETCH(bool, escape);
    form->sbR->setValue(12);
    form->sbG->setValue(34);
    form->sbB->setValue(56);
    const QColor before = tracks();
    const int asked = m_bus.portalPickers();
    QTest::mouseClick(form->Loupe, Qt::LeftButton, Qt::NoModifier, QPoint(96, 48));
    QTRY_COMPARE_WITH_TIMEOUT(m_bus.portalPickers(), asked + 1, 20000);
    QVERIFY(m_pointer->move(at));
    if (escape)
        QVERIFY(m_pointer->key(KeyEscape));
    else
        QVERIFY(m_pointer->click(SessionPointer::LeftButton));
    QTRY_VERIFY_WITH_TIMEOUT(!form->findChild<ScreenPick *>()->frozenPickOpen(), 20000);
    const QColor expected = escape ? before : patternAt(at);
    QTRY_COMPARE(tracks(), expected);
    QCOMPARE(form->edCode->text(), hexCode(expected));
    QVERIFY(!form->lblScreenMessage->isVisible());
    QVERIFY(covers().isEmpty());
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(picturesAtHome(), m_pictures);
}

QTEST_MAIN(tst_KrapikProDesktops)
#include "tst_KrapikProDesktops.moc"
