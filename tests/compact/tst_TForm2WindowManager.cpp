// The about box under a window manager that frames it with a title bar: it
// is centred by its frame, which the manager adds only after the box shows.
#include "TForm2.h"
#include "TzKrapik.h"

#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

class tst_TForm2WindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void centredByItsFrame();

private:
    QTemporaryFile config;
    QProcess manager;
};

void tst_TForm2WindowManager::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    const QString twm = QStandardPaths::findExecutable(QStringLiteral("twm"));
    QVERIFY2(!twm.isEmpty(), "twm is missing (scripts/deps.sh test installs it)");
    // Core fonts that every X server has; tool windows framed like the rest.
    QVERIFY(config.open());
    config.write(
            "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\n"
            "IconManagerFont \"fixed\"\nDecorateTransients\nRandomPlacement\nNoGrabServer\n");
    config.close();
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager.start(twm, {QStringLiteral("-f"), config.fileName()});
    QVERIFY(manager.waitForStarted());

    // A manager runs once it holds the root's substructure redirection. The
    // root's attributes tell whether any client has selected it; asking for it
    // ourselves would take it from a manager starting at that moment.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto managed = [&] {
        xcb_get_window_attributes_reply_t *attributes
                = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
        const bool held = attributes
                          && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
        std::free(attributes);
        return held;
    };
    QTRY_VERIFY_WITH_TIMEOUT(managed(), 20000);
}

void tst_TForm2WindowManager::cleanupTestCase()
{
    if (manager.state() != QProcess::NotRunning) {
        manager.terminate();
        manager.waitForFinished();
    }
}

void tst_TForm2WindowManager::centredByItsFrame()
{
    TzKrapik window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TForm2 *about = window.aboutBox();
    const QRect desktop = about->screen()->geometry();
    auto centred = [&] {
        const QRect frame = about->frameGeometry();
        return frame.size() != about->size()
               && frame.topLeft()
                          == desktop.topLeft()
                                     + QPoint((desktop.width() - frame.width()) / 2,
                                              (desktop.height() - frame.height()) / 2);
    };
    // First showing, and again after hiding.
    for (int showing = 0; showing < 2; ++showing) {
        window.BitBtn2Click();
        QVERIFY(about->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(centred(),
                                  qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                                     .arg(about->frameGeometry().x())
                                                     .arg(about->frameGeometry().y())
                                                     .arg(about->frameGeometry().width())
                                                     .arg(about->frameGeometry().height())),
                                  10000);
        window.BitBtn2Click();
        QVERIFY(!about->isVisible());
    }
}

QTEST_MAIN(tst_TForm2WindowManager)
#include "tst_TForm2WindowManager.moc"
