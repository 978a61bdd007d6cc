// Starts the real krapik on an X server and uses it as a person would:
// pointer and keyboard through xdotool, the clipboard read from here.
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>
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
    const QString found = xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(krapik.processId()),
                                   "--name", QStringLiteral("Крапик")});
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
    if (values.value(QStringLiteral("WIDTH")) != 417 || values.value(QStringLiteral("HEIGHT")) != 163)
        return false;
    origin = QPoint(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")));
    return true;
}

void tst_KrapikX11::clickAt(int x, int y)
{
    xdotool({"mousemove", "--sync", QString::number(origin.x() + x), QString::number(origin.y() + y), "click", "1"});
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
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("C80000"), 10000);

    // The green field in the same way, copied in the decimal notation.
    clickAt(250 + 15, 35 + 11);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "20", "77"});
    clickAt(257 + 8, 90 + 8);
    clickAt(326 + 43, 30 + 25);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("200,77,0"), 10000);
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

QTEST_MAIN(tst_KrapikX11)
#include "tst_KrapikX11.moc"
