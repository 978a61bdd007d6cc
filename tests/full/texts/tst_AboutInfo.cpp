/*
 * Checks the addresses, links and captions that AboutInfo supplies. Plain addresses go through
 * webUrl() and mailUrl(), and linkUrl() must lead to the same address that the matching label
 * shows. openLink() is followed up to the desktop service, where a UrlCatcher stands in for the
 * browser and mail program, so running the tests opens neither. Data slots supply the rows for the
 * tests that have several cases.
 */
#include "support/UrlCatcher.h"
#include "texts/AboutInfo.h"

#include <QDesktopServices>
#include <QTest>

// Lets a Link travel in a test table's column. It has to stand at global scope, ahead of the
// addColumn() and QFETCH that use the type.
Q_DECLARE_METATYPE(AboutInfo::Link)

class tst_AboutInfo : public QObject
{
    Q_OBJECT

private slots:
    void webUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        // clang-format off
        QTest::newRow("bare host") << "krapik.example.org" << "https://krapik.example.org";
        QTest::newRow("host and path") << "krapik.example.org/ru/" << "https://krapik.example.org/ru/";
        // The awkward case: a scheme may contain dots, so a plain URL parser can take the host
        // before the colon for one. The expected result keeps it as a host with a port.
        QTest::newRow("host and port") << "krapik.example.org:8080/a" << "https://krapik.example.org:8080/a";
        QTest::newRow("http kept") << "http://krapik.example.org" << "http://krapik.example.org";
        QTest::newRow("https kept") << "https://krapik.example.org/x" << "https://krapik.example.org/x";
        QTest::newRow("spaces") << "  krapik.example.org " << "https://krapik.example.org";
        // clang-format on
    }

    void webUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        const QUrl result = AboutInfo::webUrl(address);
        QVERIFY(result.isValid());
        QCOMPARE(result.toString(), url);
    }

    void emptyAddressGivesNoUrl() { QVERIFY(AboutInfo::webUrl(QString()).isEmpty()); }

    // A mailto URL has no host; the whole address is its path.
    void mailUrl()
    {
        const QUrl url = AboutInfo::mailUrl(QStringLiteral("krapik@example.org"));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("krapik@example.org"));
        QCOMPARE(url.toString(), QStringLiteral("mailto:krapik@example.org"));
    }

    // Each link opens the very address its label shows.
    void linksMatchCaptions()
    {
        QCOMPARE(AboutInfo::linkUrl(AboutInfo::Link::IdeaMail).toString(),
                 QStringLiteral("mailto:") + AboutInfo::ideaMail());
        QCOMPARE(AboutInfo::linkUrl(AboutInfo::Link::ImplementationMail).toString(),
                 QStringLiteral("mailto:") + AboutInfo::implementationMail());
        // The label carries no scheme, which is why the link's host and path alone are compared
        // with it below. A port or query in the address would make that comparison fail.
        QVERIFY(!AboutInfo::webAddress().contains(QStringLiteral("://")));
        const QUrl web = AboutInfo::linkUrl(AboutInfo::Link::WebPage);
        QCOMPARE(web.scheme(), QStringLiteral("https"));
        QCOMPARE(web.host() + web.path(), AboutInfo::webAddress());
    }

    // The texts are pinned literally, so a change to the version or any other caption here has to
    // be made in both places.
    void captions()
    {
        QCOMPARE(AboutInfo::productName(), QStringLiteral("Крапик"));
        QCOMPARE(AboutInfo::ideaCaption(), QStringLiteral("Идея:"));
        QCOMPARE(AboutInfo::implementationCaption(), QStringLiteral("Реализация:"));
        QCOMPARE(AboutInfo::versionText(), QStringLiteral("Версия 1.01"));
        QCOMPARE(AboutInfo::dateText(), QStringLiteral("22.04.2k"));
        QCOMPARE(AboutInfo::ideaAuthor(), QStringLiteral("Команда Крапика (krapik)"));
    }

    void openLinkHandsTheUrlToTheDesktop_data()
    {
        QTest::addColumn<AboutInfo::Link>("link");
        QTest::addColumn<QString>("url");
        QTest::newRow("idea mail") << AboutInfo::Link::IdeaMail << "mailto:krapik@example.org";
        QTest::newRow("implementation mail")
                << AboutInfo::Link::ImplementationMail << "mailto:krapik@example.org";
        QTest::newRow("web page") << AboutInfo::Link::WebPage << "https://krapik.example.org";
    }

    void openLinkHandsTheUrlToTheDesktop()
    {
        QFETCH(AboutInfo::Link, link);
        QFETCH(QString, url);
        UrlCatcher catcher;
        // Handlers are registered per scheme for the whole process, and the slot is called by its
        // name. Both schemes are caught whichever link the row opens.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        const bool opened = AboutInfo::openLink(link);
        // The handlers are removed before any check because a failing QVERIFY returns at once and
        // would skip the removal.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QVERIFY(opened);
        // Confirms a single call, and guards first(), which must not be used on an empty list.
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toString(), url);
    }
};

QTEST_MAIN(tst_AboutInfo)
#include "tst_AboutInfo.moc"
