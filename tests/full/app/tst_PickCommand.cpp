// "krapik-pro --pick" on the real X server: the real program freezes the
// screen under covers, the real pointer and keys pick one pixel of a window
// whose pixels encode their coordinates, and the code comes on standard
// output with the exit status.
#include "full/screen/FakeScreenReader.h"
#include "support/Xdotool.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace {

// A frameless window at the top left corner, each pixel naming its place.
class Pattern : public QWidget
{
public:
    Pattern()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setGeometry(0, 0, 400, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, FakeScreenReader::coordinateColor(x, y));
        QPainter(this).drawImage(0, 0, image);
    }
};

QString hexCode(QRgb color)
{
    return QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString decCode(QRgb color)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

} // namespace

class tst_PickCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pick_data();
    void pick();

private:
    bool coversShown();
};

bool tst_PickCommand::coversShown()
{
    QString found;
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--classname"), QStringLiteral("krapik-pro")},
                   &found)
           && !found.isEmpty();
}

void tst_PickCommand::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/deps.sh test installs it)");
}

void tst_PickCommand::pick_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QStringList>("input"); // xdotool commands after the pointer is in place
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");

    const QPoint at(157, 83);
    const QRgb there = FakeScreenReader::coordinateColor(at.x(), at.y());
    QTest::newRow("click, HEX") << QStringList{} << at << QStringList{"click", "1"} << 0
                                << hexCode(there);
    QTest::newRow("click, DEC") << QStringList{"--dec"} << at << QStringList{"click", "1"} << 0
                                << decCode(there);
    QTest::newRow("next pixel") << QStringList{} << QPoint(158, 83) << QStringList{"click", "1"}
                                << 0 << hexCode(FakeScreenReader::coordinateColor(158, 83));
    QTest::newRow("Escape") << QStringList{} << at << QStringList{"key", "Escape"} << 1
                            << QString();
    QTest::newRow("right click") << QStringList{} << at << QStringList{"click", "3"} << 1
                                 << QString();
}

void tst_PickCommand::pick()
{
    QFETCH(QStringList, options);
    QFETCH(QPoint, pointer);
    QFETCH(QStringList, input);
    QFETCH(int, status);
    QFETCH(QString, printed);

    Pattern pattern;
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));
    // Somewhere else first, so that the move below is a real move over the cover.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("500")}));

    QProcess program;
    program.setProgram(QStringLiteral(KRAPIK_PRO_EXE));
    program.setArguments(QStringList{QStringLiteral("--pick")} + options);
    program.start();
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(coversShown(), 15000);
    // The pattern is under the cover now: what is picked is the frozen picture.
    pattern.hide();

    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(pointer.x()),
                     QString::number(pointer.y())}));
    QVERIFY(xdotool(input));
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(), printed);
}

QTEST_MAIN(tst_PickCommand)
#include "tst_PickCommand.moc"
