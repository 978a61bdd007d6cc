// Starts the real krapik-pro on the X server and drives it with synthetic
// key presses and the real pointer, reading the result from the real
// clipboard and from the screen.
#ifdef KRAPIK_TEST_CLIPBOARD_OWNERS
#include "support/ClipboardOwners.h"
#endif
#include "support/Xdotool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace {

// A screen rectangle as the X server shows it now.
QImage grabScreen(const QRect &r)
{
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .toImage();
}

bool showsColor(const QRect &r, const QColor &color, bool everywhere)
{
    const QImage image = grabScreen(r);
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool same = image.pixelColor(x, y).rgb() == color.rgb();
            if (same != everywhere)
                return !everywhere;
        }
    }
    return everywhere;
}

// A colour of its own for every pixel of a 256 x 256 square.
QRgb patternColor(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, 0x5A); }

// A window whose pixels differ from every neighbour, column and row.
class PatternWindow : public QWidget
{
public:
    PatternWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, patternColor(x, y));
        }
        QPainter(this).drawImage(0, 0, image);
    }
};

} // namespace

class tst_KrapikProX11 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyKeyPutsTheCodeOnTheClipboard();
    void pasteKeyAppliesTheClipboard();
    void pasteFromADeafOwnerFreezesNothing_data();
    void pasteFromADeafOwnerFreezesNothing();
    void pickFromTheScreenWithTheLoupe_data();
    void pickFromTheScreenWithTheLoupe();
    void aimWithTheKeysDuringTheDrag();

private:
    QPoint windowPosition();
    QPoint pointerPosition();
    QPoint xdotoolPosition(const QStringList &arguments);
    void sendKey(const QString &key);
    QProcess program;
    QString window;
};

void tst_KrapikProX11::sendKey(const QString &key)
{
    // Give the window the input focus (there is no window manager), then press the key.
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QVERIFY(xdotool({QStringLiteral("key"), key}));
}

void tst_KrapikProX11::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/deps.sh test installs it)");
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KRAPIK_PRO_EXE), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    // Waits until the program's window is mapped.
    QString found;
    QVERIFY2(xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                      QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(program.processId())},
                     &found, 30000)
                     && !found.isEmpty(),
             "the window of krapik-pro did not appear");
    window = found.split(QLatin1Char('\n')).first();
}

void tst_KrapikProX11::cleanup()
{
    // A test that failed mid-drag must not leave the button held for the next one.
    if (QTest::currentTestFailed())
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
    }
}

void tst_KrapikProX11::copyKeyPutsTheCodeOnTheClipboard()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("not a code"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("not a code"));
    sendKey(QStringLiteral("F9"));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("7D7D7D"),
                              10000);
}

void tst_KrapikProX11::pasteKeyAppliesTheClipboard()
{
    // Pasted in lower case, applied and copied back in capitals.
    QGuiApplication::clipboard()->setText(QStringLiteral("c87d7d"));
    sendKey(QStringLiteral("F10"));
    // The paste waits for this process, the clipboard's owner, to answer:
    // run the event loop until the frame indicator shows the pasted colour.
    const QRect frameRing(windowPosition() + QPoint(5 + 1 + 15 + 3, 29 + 1 + 15 + 3),
                          QSize(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(showsColor(frameRing, QColor(0xC8, 0x7D, 0x7D), true), 10000);
    sendKey(QStringLiteral("F9"));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("C87D7D"),
                              10000);
}

void tst_KrapikProX11::pasteFromADeafOwnerFreezesNothing_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("inCodeField");
    QTest::newRow("F10") << QStringList{QStringLiteral("F10")} << false;
    QTest::newRow("ctrl+v in the code field") << QStringList{QStringLiteral("ctrl+v")} << true;
    QTest::newRow("shift+Insert in the code field")
            << QStringList{QStringLiteral("shift+Insert")} << true;
    // A second paste replaces the first rather than waiting behind it.
    QTest::newRow("F10 three times")
            << QStringList{QStringLiteral("F10"), QStringLiteral("F10"), QStringLiteral("F10")}
            << false;
}

void tst_KrapikProX11::pasteFromADeafOwnerFreezesNothing()
{
#ifndef KRAPIK_TEST_CLIPBOARD_OWNERS
    QSKIP("built without libxcb: the test has no clipboard owner of its own");
#else
    QFETCH(QStringList, keys);
    QFETCH(bool, inCodeField);
    const QPoint origin = windowPosition();
    // The ring of the surround, white at start, black after F8.
    const QRect surround(origin + QPoint(5 + 1 + 2, 29 + 1 + 2), QSize(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(showsColor(surround, Qt::white, true), 10000);
    if (inCodeField) {
        const QPoint code = origin + QPoint(5 + 1 + 32 + 30, 131 + 1 + 2 + 7);
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(code.x()),
                         QString::number(code.y()), QStringLiteral("click"), QStringLiteral("1")}));
    }

    testsupport::DeafClipboardOwner owner;
    QVERIFY(owner.owns());
    for (const QString &key : keys)
        sendKey(key);
    QTRY_VERIFY_WITH_TIMEOUT(owner.requested(), 5000);

    // A frozen window would take the owner's whole timeout, many seconds.
    sendKey(QStringLiteral("F8"));
    QTRY_VERIFY_WITH_TIMEOUT(showsColor(surround, Qt::black, true), 5000);

    // The paste gives up and leaves the code as it was.
    QTRY_VERIFY_WITH_TIMEOUT(!owner.requestorExists(), 5000);
    sendKey(QStringLiteral("F9"));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("7D7D7D"),
                              10000);
    QCOMPARE(program.state(), QProcess::Running);
#endif
}

QPoint tst_KrapikProX11::windowPosition()
{
    return xdotoolPosition(
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
}

QPoint tst_KrapikProX11::pointerPosition()
{
    return xdotoolPosition({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
}

// The X= and Y= lines of an xdotool command's --shell output; the origin when
// the command fails.
QPoint tst_KrapikProX11::xdotoolPosition(const QStringList &arguments)
{
    QString shell;
    if (!xdotool(arguments, &shell))
        return {};
    const auto x = QRegularExpression(QStringLiteral("X=(\\d+)")).match(shell);
    const auto y = QRegularExpression(QStringLiteral("Y=(\\d+)")).match(shell);
    if (!x.hasMatch() || !y.hasMatch())
        return {};
    return QPoint(x.captured(1).toInt(), y.captured(1).toInt());
}

void tst_KrapikProX11::pickFromTheScreenWithTheLoupe_data()
{
    QTest::addColumn<QStringList>("keysFirst");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("textIndicator");
    QTest::newRow("hex, frame") << QStringList{} << "123456" << false;
    QTest::newRow("dec, frame") << QStringList{QStringLiteral("F11")} << "18,52,86" << false;
    QTest::newRow("hex, text") << QStringList{QStringLiteral("F5")} << "123456" << true;
}

void tst_KrapikProX11::pickFromTheScreenWithTheLoupe()
{
    QFETCH(QStringList, keysFirst);
    QFETCH(QString, code);
    QFETCH(bool, textIndicator);
    const QColor color(0x12, 0x34, 0x56);

    // A solid window of a known colour, away from the program's window.
    QWidget target(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    QPalette p = target.palette();
    p.setColor(QPalette::Window, color);
    target.setPalette(p);
    target.setAutoFillBackground(true);
    target.setGeometry(800, 600, 200, 150);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    const QRect targetRect(800, 600, 200, 150);
    QTRY_VERIFY_WITH_TIMEOUT(showsColor(targetRect.adjusted(20, 20, -20, -20), color, true), 10000);

    for (const QString &k : keysFirst)
        sendKey(k);
    sendKey(QStringLiteral("F4"));

    const QPoint origin = windowPosition();
    // Loupe: in its frame panel (1, 1) in the loupe panel (8, 0), placed at (107, 29).
    const QPoint loupeCentre = origin + QPoint(107 + 8 + 1 + 96, 29 + 1 + 48);
    // The indicator: the frame ring's inside, and the inner square.
    const QRect frameRing(origin + QPoint(5 + 1 + 15 + 3, 29 + 1 + 15 + 3), QSize(10, 10));
    const QRect inner(origin + QPoint(5 + 1 + 15 + 15, 29 + 1 + 15 + 15), QSize(36, 36));
    const QRect indicator = textIndicator ? inner : frameRing;

    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(loupeCentre.x()),
                     QString::number(loupeCentre.y())}));
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(targetRect.center().x()),
                     QString::number(targetRect.center().y())}));

    // The sampler's preview reaches the indicator while the button is held.
    QTRY_VERIFY_WITH_TIMEOUT(showsColor(indicator, color, !textIndicator), 10000);

    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QGuiApplication::clipboard()->setText(QStringLiteral("not a code"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("not a code"));
    sendKey(QStringLiteral("F9"));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), code, 10000);
    QVERIFY(showsColor(indicator, color, !textIndicator));
    if (textIndicator) // the background of the inner square stays white
        QVERIFY(showsColor(inner, Qt::white, false));
}

void tst_KrapikProX11::aimWithTheKeysDuringTheDrag()
{
    const QRect targetRect(800, 600, 200, 150);
    PatternWindow target;
    target.setGeometry(targetRect);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    QTRY_VERIFY_WITH_TIMEOUT(
            grabScreen(QRect(targetRect.topLeft() + QPoint(33, 44), QSize(1, 1))).pixel(0, 0)
                    == patternColor(33, 44),
            10000);
    sendKey(QStringLiteral("F4"));
    const QPoint origin = windowPosition();
    const QPoint loupeCentre = origin + QPoint(107 + 8 + 1 + 96, 29 + 1 + 48);

    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(loupeCentre.x()),
                     QString::number(loupeCentre.y())}));
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    const QPoint start = targetRect.topLeft() + QPoint(50, 60);
    QVERIFY(xdotool(
            {QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y())}));
    // Three pixels right, eleven up: Shift moves ten.
    for (const QString &key :
         {QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
          QStringLiteral("shift+Up"), QStringLiteral("Up")})
        sendKey(key);
    const QPoint aimed = start + QPoint(3, -11);
    QTRY_COMPARE_WITH_TIMEOUT(pointerPosition(), aimed, 10000);
    sendKey(QStringLiteral("Return"));

    // The release, elsewhere, takes nothing more.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(start.x() + 40),
                     QString::number(start.y() + 40)}));
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QGuiApplication::clipboard()->setText(QStringLiteral("not a code"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("not a code"));
    sendKey(QStringLiteral("F9"));
    const QPoint inPattern = aimed - targetRect.topLeft();
    const QString expected
            = QColor(patternColor(inPattern.x(), inPattern.y())).name().mid(1).toUpper();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), expected, 10000);
}

QTEST_MAIN(tst_KrapikProX11)
#include "tst_KrapikProX11.moc"
