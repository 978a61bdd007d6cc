// Starts the real krapik on an X server and uses it as a person would:
// pointer and keyboard through xdotool, the clipboard read from here.
#ifdef KRAPIK_TEST_CLIPBOARD_OWNERS
#include "support/ClipboardOwners.h"
#endif

#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

#ifdef KRAPIK_TEST_CLIPBOARD_OWNERS
bool showsColor(const QRect &r, const QColor &color)
{
    const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                                 .toImage();
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() != color.rgb())
                return false;
    return true;
}
#endif

} // namespace

class tst_KrapikX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typeThenCopy();
    void closeEndsTheProgramWithTheAboutBox();
    void pasteFromADeafOwnerFreezesNothing();
    void pasteOfAnAtomListChangesNothing();

private:
    QStringList visibleWindows() const;
    bool findMainWindow();
    void clickAt(int x, int y);

    QProcess krapik;
    QString mainWindow;
    QPoint origin;
};

void tst_KrapikX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
}

void tst_KrapikX11::init()
{
    krapik.setProgram(QStringLiteral(KRAPIK_EXECUTABLE));
    krapik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    krapik.start();
    QVERIFY2(krapik.waitForStarted(10000), qPrintable(krapik.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(findMainWindow(), 20000);
}

void tst_KrapikX11::cleanup()
{
    if (krapik.state() != QProcess::NotRunning) {
        krapik.kill();
        krapik.waitForFinished(5000);
    }
}

QStringList tst_KrapikX11::visibleWindows() const
{
    const QString found
            = xdotool({"search", "--all", "--onlyvisible", "--pid",
                       QString::number(krapik.processId()), "--name", QStringLiteral("Крапик")});
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

bool tst_KrapikX11::findMainWindow()
{
    const QStringList windows = visibleWindows();
    if (windows.size() != 1)
        return false;
    mainWindow = windows.first();
    const QString geometry = xdotool({"getwindowgeometry", "--shell", mainWindow});
    QMap<QString, int> values;
    for (const QString &line : geometry.split(QLatin1Char('\n'))) {
        const QStringList pair = line.split(QLatin1Char('='));
        if (pair.size() == 2)
            values[pair[0]] = pair[1].toInt();
    }
    if (values.value(QStringLiteral("WIDTH")) != 417
        || values.value(QStringLiteral("HEIGHT")) != 163)
        return false;
    origin = QPoint(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")));
    return true;
}

void tst_KrapikX11::clickAt(int x, int y)
{
    xdotool({"mousemove", "--sync", QString::number(origin.x() + x),
             QString::number(origin.y() + y), "click", "1"});
}

void tst_KrapikX11::typeThenCopy()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sentinel"));

    // The red decimal field, then "Копировать".
    clickAt(250 + 15, 10 + 11);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "20", "200"});
    clickAt(326 + 43, 30 + 25);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("C80000"),
                              10000);

    // The green field in the same way, copied in the decimal notation.
    clickAt(250 + 15, 35 + 11);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "20", "77"});
    clickAt(257 + 8, 90 + 8);
    clickAt(326 + 43, 30 + 25);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("200,77,0"),
                              10000);
    QCOMPARE(krapik.state(), QProcess::Running);
}

void tst_KrapikX11::closeEndsTheProgramWithTheAboutBox()
{
    // F1 shows the about box beside the main window.
    clickAt(160, 150);
    xdotool({"key", "F1"});
    QTRY_COMPARE_WITH_TIMEOUT(visibleWindows().size(), 2, 10000);

    clickAt(326 + 43, 88 + 13);
    QVERIFY(krapik.waitForFinished(20000));
    QCOMPARE(krapik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(krapik.exitCode(), 0);
}

void tst_KrapikX11::pasteFromADeafOwnerFreezesNothing()
{
#ifndef KRAPIK_TEST_CLIPBOARD_OWNERS
    QSKIP("built without libxcb: the test has no clipboard owner of its own");
#else
    testsupport::DeafClipboardOwner owner;
    QVERIFY(owner.owns());

    // The code field's context menu opens at once: a second window of the program.
    const auto windowCount = [this] {
        const QString found = xdotool(
                {"search", "--all", "--onlyvisible", "--pid", QString::number(krapik.processId())});
        return found.isEmpty() ? 0 : int(found.split(QLatin1Char('\n')).size());
    };
    xdotool({"mousemove", "--sync", QString::number(origin.x() + 326 + 43),
             QString::number(origin.y() + 5 + 11), "click", "3"});
    QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 2, 5000);
    xdotool({"key", "Escape"});
    QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 5000);

    // ctrl+v in the code field waits for the owner in the background ...
    clickAt(326 + 43, 5 + 11);
    xdotool({"key", "ctrl+v"});
    QTRY_VERIFY_WITH_TIMEOUT(owner.requested(), 5000);

    // ... while typing into the red field reaches the swatch as usual.
    clickAt(250 + 15, 10 + 11);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "200"});
    const QRect swatchCorner(origin + QPoint(4 + 14 + 2, 5 + 15 + 2), QSize(6, 6));
    QTRY_VERIFY_WITH_TIMEOUT(showsColor(swatchCorner, QColor(200, 0, 0)), 5000);

    // The paste gives up and changes nothing: the code is the refreshed one.
    QTRY_VERIFY_WITH_TIMEOUT(!owner.requestorExists(), 5000);
    clickAt(326 + 43, 30 + 25);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("C80000"),
                              10000);
    QCOMPARE(krapik.state(), QProcess::Running);
#endif
}

void tst_KrapikX11::pasteOfAnAtomListChangesNothing()
{
#ifndef KRAPIK_TEST_CLIPBOARD_OWNERS
    QSKIP("built without libxcb: the test has no clipboard owner of its own");
#else
    // An owner offering atoms, not text: their bytes hold NULs and control codes.
    const quint32 atoms[] = {XCB_ATOM_STRING, XCB_ATOM_ATOM};
    testsupport::TypedClipboardOwner owner(
            QByteArray(reinterpret_cast<const char *>(atoms), sizeof atoms), "ATOM", 32);
    QVERIFY(owner.owns());

    // A short code in the code field, the cursor at its end, nothing selected:
    // whatever the paste brings stays in the field.
    clickAt(326 + 43, 5 + 11);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "7D"});
    xdotool({"key", "ctrl+v"});
    // krapik drops its request window once it has taken the answer.
    QTRY_VERIFY_WITH_TIMEOUT(owner.answered() == 1 && !owner.requestorExists(), 5000);

    clickAt(326 + 43, 30 + 25);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("7D"), 10000);
    QCOMPARE(krapik.state(), QProcess::Running);
#endif
}

QTEST_MAIN(tst_KrapikX11)
#include "tst_KrapikX11.moc"
