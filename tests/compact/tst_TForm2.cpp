/*
 * Checks the about box on its own: its frame and texts, the link panel, centring and the Escape
 * key. Each test makes its own TForm2 and shows it only where real mouse or key input is needed.
 * The link test swaps the URL opener for one that records addresses, so a click is judged by what
 * lands in that list.
 */
#include "TForm2.h"

#include "TPanel.h"

#include <QtTest>

#include <QLabel>
#include <QScreen>
#include <QUrl>

class tst_TForm2 : public QObject
{
    Q_OBJECT

private slots:
    void frameAndTexts();
    void linkOpensTheAuthorsPage_data();
    void linkOpensTheAuthorsPage();
    void centredOnTheDesktop();
    void escapeHides();
};

void tst_TForm2::frameAndTexts()
{
    TForm2 about;
    QVERIFY(!about.isVisible());
    QCOMPARE(about.windowTitle(), QStringLiteral("Крапик"));
    QCOMPARE(about.windowType(), Qt::Tool);
    // The box offers no close button or system menu, so hiding it is left to the program's own
    // means, such as Escape.
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(about.size(), QSize(193, 100));
    // The link shows the address it opens.
    QCOMPARE(QStringLiteral("https://") + about.Panel_url->caption() + QLatin1Char('/'),
             TForm2::authorUrl().toString());
    QVERIFY(TForm2::authorUrl().isValid());
}

void tst_TForm2::linkOpensTheAuthorsPage_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("opened");

    // Both rows press at (80, 10). Letting go at (80, 40), below the panel, must cancel the
    // command.
    QTest::newRow("click") << QPoint(80, 10) << 1;
    QTest::newRow("released outside") << QPoint(80, 40) << 0;
}

void tst_TForm2::linkOpensTheAuthorsPage()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(int, opened);

    TForm2 about;
    QList<QUrl> urls;
    // Collects the address instead of opening it, so no browser starts during the test.
    about.setUrlOpener([&urls](const QUrl &url) { urls << url; });
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    QTest::mousePress(about.Panel_url, Qt::LeftButton, {}, QPoint(80, 10));
    QCOMPARE(about.Panel_url->bevelOuter(), TPanel::Bevel::Lowered);
    QTest::mouseRelease(about.Panel_url, Qt::LeftButton, {}, releaseAt);
    // The bevel rises again on release even when the click is cancelled.
    QCOMPARE(about.Panel_url->bevelOuter(), TPanel::Bevel::Raised);
    QCOMPARE(urls.size(), opened);
    if (opened)
        QCOMPARE(urls.first(), TForm2::authorUrl());
}

void tst_TForm2::centredOnTheDesktop()
{
    TForm2 about;
    // Moves the box off centre first, so the check cannot pass on its starting position.
    about.move(3, 4);
    about.centreOnDesktop();
    const QRect desktop = about.screen()->geometry();
    const QSize outer = about.frameGeometry().size();
    QCOMPARE(about.pos(), QPoint(desktop.x() + (desktop.width() - outer.width()) / 2,
                                 desktop.y() + (desktop.height() - outer.height()) / 2));
}

void tst_TForm2::escapeHides()
{
    TForm2 about;
    about.show();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(tst_TForm2)
#include "tst_TForm2.moc"
