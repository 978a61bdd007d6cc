// The desktop portal's picture file: read only when it is a regular file of
// the user's, never through a link or by waiting on a pipe, and removed only
// when it is the portal's own for the request; the answer's file name taken
// only in its documented shape.
#include "capture/PortalPicture.h"
#include "capture/PortalScreenshot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

class tst_PortalPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void picturesMadeForTheRequestAreReadAndRemoved_data();
    void picturesMadeForTheRequestAreReadAndRemoved();
    void whatIsNotTheRequestsOwnStays_data();
    void whatIsNotTheRequestsOwnStays();
    void unreadableNamesAreRefusedAtOnce_data();
    void unreadableNamesAreRefusedAtOnce();
    void fileOfTheAnswer_data();
    void fileOfTheAnswer();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    bool writePicture(const QString &file) const
    {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        return picture.save(file, "PNG");
    }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_PortalPicture::init()
{
    // A folder of its own for every case.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_PortalPicture::picturesMadeForTheRequestAreReadAndRemoved_data()
{
    QTest::addColumn<QString>("kind");
    // clang-format off
    QTest::newRow("read") << "read";
    // The request was withdrawn: the picture is not wanted, nor read.
    QTest::newRow("identified, never read") << "identified";
    QTest::newRow("larger than any picture: not read") << "huge";
    // clang-format on
}

void tst_PortalPicture::picturesMadeForTheRequestAreReadAndRemoved()
{
    QFETCH(QString, kind);
    const timespec began = PortalPicture::now();
    const QString file = path(QStringLiteral("Screenshot.png"));
    if (kind == QLatin1String("huge")) {
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(PortalPicture::MaxBytes + 1)); // sparse: costs no disk
    } else {
        QVERIFY(writePicture(file));
    }

    PortalPicture picture;
    if (kind == QLatin1String("read")) {
        QVERIFY(picture.read(file));
        QCOMPARE(picture.image().size(), QSize(4, 3));
        QCOMPARE(picture.image().pixel(1, 1), qRgb(10, 20, 30));
    } else {
        QVERIFY(kind == QLatin1String("identified") ? picture.identify(file) : !picture.read(file));
        QVERIFY(picture.bytes().isEmpty());
        QVERIFY(picture.image().isNull());
    }
    QVERIFY(picture.removeIfMadeSince(began));
    QVERIFY(!QFile::exists(file));
}

void tst_PortalPicture::whatIsNotTheRequestsOwnStays_data()
{
    QTest::addColumn<QString>("kind");
    // A file of the user's that was there before the request.
    // clang-format off
    QTest::newRow("made before the request") << "older";
    QTest::newRow("larger than any picture, made before the request") << "older huge";
    QTest::newRow("made before the request, identified only") << "older identified";
    // A link in the temporary folder to a file of the user's: neither the link
    // nor its target goes, and the picture is not read through it.
    QTest::newRow("link to a file elsewhere") << "link";
    // The name was given to another file after the picture was read.
    QTest::newRow("replaced after reading") << "replaced";
    // clang-format on
}

void tst_PortalPicture::whatIsNotTheRequestsOwnStays()
{
    QFETCH(QString, kind);
    const QString target = path(QStringLiteral("home-Screenshot.png"));
    const QString named = kind == QLatin1String("link") ? path(QStringLiteral("shot.png")) : target;
    const bool older = kind.startsWith(QLatin1String("older"));
    if (kind == QLatin1String("older huge")) {
        QFile huge(target);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(PortalPicture::MaxBytes + 1));
    } else {
        QVERIFY(writePicture(target));
    }
    // Another file of the user's, there all along (so never the same inode).
    const QString other = path(QStringLiteral("other.png"));
    QVERIFY(writePicture(other));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, named));

    // File times come from a clock that moves in ticks: begin well after the
    // older file was made.
    if (older) {
        const timespec made = PortalPicture::now();
        QTRY_VERIFY(PortalPicture::now().tv_sec > made.tv_sec);
    }
    const timespec began = older ? PortalPicture::now() : timespec{0, 0};
    PortalPicture picture;
    if (kind == QLatin1String("older identified")) {
        QVERIFY(picture.identify(named));
    } else {
        const bool read = picture.read(named);
        QCOMPARE(read, kind != QLatin1String("link") && kind != QLatin1String("older huge"));
    }
    if (kind == QLatin1String("replaced"))
        QCOMPARE(::rename(QFile::encodeName(other).constData(),
                          QFile::encodeName(target).constData()),
                 0);
    QVERIFY(!picture.removeIfMadeSince(began));
    QVERIFY(QFile::exists(target));
    QVERIFY(QFileInfo::exists(named) || QFileInfo(named).isSymLink());
}

void tst_PortalPicture::unreadableNamesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    // clang-format off
    QTest::newRow("pipe with no writer") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("device") << "device";
    QTest::newRow("missing") << "missing";
    QTest::newRow("larger than any picture") << "huge";
    QTest::newRow("empty") << "empty";
    QTest::newRow("not a picture") << "text";
    // The name ends at the NUL for the system: it would name another file.
    QTest::newRow("NUL in the name, a picture before it") << "nul";
    // clang-format on
}

void tst_PortalPicture::unreadableNamesAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QString file = path(QStringLiteral("shot.png"));
    bool readable = false;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("device")) {
        file = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("nul")) {
        QVERIFY(writePicture(file));
        file += QChar(0) + QStringLiteral(".txt");
    } else if (kind == QLatin1String("huge")) {
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(PortalPicture::MaxBytes + 1)); // sparse: costs no disk
    } else if (kind == QLatin1String("empty") || kind == QLatin1String("text")) {
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            plain.write("not a picture");
        readable = true;
    }
    QElapsedTimer clock;
    clock.start();
    PortalPicture picture;
    QCOMPARE(picture.read(file), readable);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(picture.image().isNull());
    // A regular file of the user's too large to be a picture is not read but
    // known: made for the request, it goes as any other.
    if (!readable)
        QCOMPARE(picture.removeIfMadeSince(timespec{0, 0}), kind == QLatin1String("huge"));
    if (kind == QLatin1String("device"))
        QVERIFY(QFileInfo::exists(file));
    if (kind == QLatin1String("nul"))
        QVERIFY(QFileInfo::exists(path(QStringLiteral("shot.png"))));
}

void tst_PortalPicture::fileOfTheAnswer_data()
{
    QTest::addColumn<QVariant>("uri");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("local file") << QVariant(QStringLiteral("file:///tmp/Screenshot.png"))
                                << "/tmp/Screenshot.png";
    QTest::newRow("escaped name") << QVariant(QStringLiteral("file:///home/u/Screen%20shot.png"))
                                  << "/home/u/Screen shot.png";
    QTest::newRow("web address") << QVariant(QStringLiteral("http://example.org/shot.png"))
                                 << QString();
    QTest::newRow("file on another host")
            << QVariant(QStringLiteral("file://host/tmp/shot.png")) << QString();
    QTest::newRow("bare path") << QVariant(QStringLiteral("/tmp/shot.png")) << QString();
    QTest::newRow("empty") << QVariant(QString()) << QString();
    QTest::newRow("missing") << QVariant() << QString();
    QTest::newRow("not a string") << QVariant(QStringList{QStringLiteral("file:///tmp/shot.png")})
                                  << QString();
    QTest::newRow("a number") << QVariant(42) << QString();
}

void tst_PortalPicture::fileOfTheAnswer()
{
    QFETCH(QVariant, uri);
    QFETCH(QString, expected);
    const std::optional<QString> file = PortalScreenshot::fileOf(uri);
    QCOMPARE(file.value_or(QString()), expected);
}

QTEST_GUILESS_MAIN(tst_PortalPicture)
#include "tst_PortalPicture.moc"
