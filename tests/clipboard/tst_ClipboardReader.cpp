// The clipboard read on the real X server, against owners that answer (xclip,
// also with a text large enough to come in parts), owners that answer with
// data of other types and formats, and one that never answers; and the
// program's field pasting from them.
// Built once against each program's own copy of the reader.
#include "support/ClipboardOwners.h"
#include "clipboard/ClipboardReader.h"
#include "clipboard/PasteField.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <optional>

using testsupport::DeafClipboardOwner;
using testsupport::TypedClipboardOwner;
using testsupport::XclipOwner;

namespace {

struct Result
{
    int calls = 0;
    std::optional<QString> text;
};

ClipboardReader::Done into(Result &result)
{
    return [&result](const std::optional<QString> &text) {
        ++result.calls;
        result.text = text;
    };
}

// The bytes of 32-bit units as the X server holds them for a client of this machine.
QByteArray units32(std::initializer_list<quint32> units)
{
    QByteArray bytes;
    for (const quint32 unit : units)
        bytes.append(reinterpret_cast<const char *>(&unit), sizeof unit);
    return bytes;
}

std::optional<QString> text(const QString &text) { return text; }

enum class Owner {
    Text, // xclip
    EmptyText,
    Picture, // xclip offering a PNG and nothing else
    AtomList, // answers every request with a list of atoms
    Deaf, // never answers
    None,
};

} // namespace

Q_DECLARE_METATYPE(Owner)

Q_DECLARE_METATYPE(std::optional<QString>)

class tst_ClipboardReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textOfAnotherProgram_data();
    void textOfAnotherProgram();
    void onlyBytesOfATextTypeAreText_data();
    void onlyBytesOfATextTypeAreText();
    void noOwnerGivesNoText();
    void selectAllThenPaste_data();
    void selectAllThenPaste();
    void deafOwnerGivesUpWithoutStoppingTheLoop();
    void secondReadReplacesThePendingOne();
    void ownDataJustTakenByADeafOwner();
};

void tst_ClipboardReader::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed (scripts/deps.sh test installs it)");
}

void tst_ClipboardReader::textOfAnotherProgram_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("code") << QByteArray("7d7d7d") << QString() << "7d7d7d";
    QTest::newRow("Cyrillic, two lines") << QStringLiteral("Крапик\n12,34,56").toUtf8() << QString()
                                         << QStringLiteral("Крапик\n12,34,56");
    QTest::newRow("Latin-1 only") << QByteArray("caf\xe9") << "STRING" << QStringLiteral("café");
    // clang-format on
    // Far above one request: xclip sends it in parts.
    const QByteArray large(1024 * 1024, 'A');
    QTest::newRow("one megabyte, in parts") << large << QString() << QString::fromLatin1(large);
}

void tst_ClipboardReader::textOfAnotherProgram()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    XclipOwner owner(bytes, target);
    QVERIFY(owner.ready());

    ClipboardReader reader;
    Result result;
    reader.read(QClipboard::Clipboard, into(result));
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, 5000);
    QVERIFY(result.text.has_value());
    QCOMPARE(result.text->size(), expected.size());
    QCOMPARE(*result.text, expected);
    QVERIFY(!reader.isPending());
}

void tst_ClipboardReader::onlyBytesOfATextTypeAreText_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("partBytes"); // 0: in one answer
    QTest::addColumn<std::optional<QString>>("expected"); // nothing: not text
    const QString cyrillic = QStringLiteral("Крапик 7d7d7d");
    const std::optional<QString> none;

    QTest::newRow("UTF8_STRING/8")
            << QByteArray("UTF8_STRING") << 8 << cyrillic.toUtf8() << 0 << text(cyrillic);
    QTest::newRow("STRING/8, Latin-1") << QByteArray("STRING") << 8 << QByteArray("caf\xe9 7d") << 0
                                       << text(QStringLiteral("café 7d"));
    QTest::newRow("UTF8_STRING/8, empty")
            << QByteArray("UTF8_STRING") << 8 << QByteArray() << 0 << text(QString());
    // A list of atoms, as a TARGETS answer: NULs and control codes as bytes.
    QTest::newRow("ATOM/32") << QByteArray("ATOM") << 32
                             << units32({XCB_ATOM_STRING, XCB_ATOM_ATOM}) << 0 << none;
    QTest::newRow("INTEGER/32") << QByteArray("INTEGER") << 32 << units32({0x7d7d7d}) << 0 << none;
    // Bytes that would read as a code, in units of the wrong size.
    QTest::newRow("UTF8_STRING/16")
            << QByteArray("UTF8_STRING") << 16 << QByteArray("7d7d7d") << 0 << none;
    QTest::newRow("UTF8_STRING/32")
            << QByteArray("UTF8_STRING") << 32 << QByteArray("12,34,56") << 0 << none;
    QTest::newRow("STRING/16") << QByteArray("STRING") << 16 << QByteArray("caf\xe9") << 0 << none;
    QTest::newRow("unknown type/8")
            << QByteArray("KRAPIK_TEST_NOT_TEXT") << 8 << QByteArray("7d7d7d") << 0 << none;

    // In parts: every part must be text too.
    QTest::newRow("in parts, UTF8_STRING/8")
            << QByteArray("UTF8_STRING") << 8 << cyrillic.toUtf8() << 5 << text(cyrillic);
    QTest::newRow("in parts, STRING/8") << QByteArray("STRING") << 8 << QByteArray("caf\xe9 7d")
                                        << 2 << text(QStringLiteral("café 7d"));
    QTest::newRow("in parts, ATOM/32")
            << QByteArray("ATOM") << 32
            << units32({XCB_ATOM_STRING, XCB_ATOM_ATOM, XCB_ATOM_INTEGER}) << 4 << none;
    QTest::newRow("in parts, UTF8_STRING/16")
            << QByteArray("UTF8_STRING") << 16 << QByteArray("7d7d7d") << 2 << none;
}

void tst_ClipboardReader::onlyBytesOfATextTypeAreText()
{
    QFETCH(QByteArray, type);
    QFETCH(int, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, partBytes);
    QFETCH(std::optional<QString>, expected);
    TypedClipboardOwner owner(bytes, type.constData(), format, partBytes);
    QVERIFY(owner.owns());

    ClipboardReader reader;
    Result result;
    reader.read(QClipboard::Clipboard, into(result));
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, 5000);
    QCOMPARE(owner.answered(), 1); // the owner's answer decided, not a time-out or a second request
    // Not text: nothing to paste, as an empty clipboard gives.
    QCOMPARE(result.text.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(result.text->size(), expected->size());
        QCOMPARE(*result.text, *expected);
    }
    QVERIFY(!reader.isPending());
}

void tst_ClipboardReader::noOwnerGivesNoText()
{
    {
        DeafClipboardOwner owner; // gone at once: the clipboard has no owner then
        QVERIFY(owner.owns());
    }
    ClipboardReader reader;
    Result result;
    reader.read(QClipboard::Clipboard, into(result));
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, 5000);
    QCOMPARE(result.text, std::nullopt);
}

void tst_ClipboardReader::selectAllThenPaste_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    // Nothing to paste leaves the text and its selection as they were.
    // clang-format off
    QTest::newRow("text") << Owner::Text << "123" << "";
    QTest::newRow("empty text replaces the selection") << Owner::EmptyText << "" << "";
    QTest::newRow("only a picture") << Owner::Picture << "7D7D7D" << "7D7D7D";
    QTest::newRow("an answer of another type") << Owner::AtomList << "7D7D7D" << "7D7D7D";
    QTest::newRow("an owner that never answers") << Owner::Deaf << "7D7D7D" << "7D7D7D";
    QTest::newRow("no owner") << Owner::None << "7D7D7D" << "7D7D7D";
    // clang-format on
}

void tst_ClipboardReader::selectAllThenPaste()
{
    QFETCH(Owner, owner);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    std::optional<XclipOwner> xclip;
    std::optional<TypedClipboardOwner> typed;
    std::optional<DeafClipboardOwner> deaf;
    switch (owner) {
    case Owner::Text:
        xclip.emplace(QByteArray("123"));
        QVERIFY(xclip->ready());
        break;
    case Owner::Picture: {
        // xclip offers the PNG alone: a request for text is refused.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        xclip.emplace(png, QStringLiteral("image/png"));
        QVERIFY(xclip->ready());
        break;
    }
    case Owner::EmptyText:
        typed.emplace(QByteArray(), "UTF8_STRING", 8);
        QVERIFY(typed->owns());
        break;
    case Owner::AtomList:
        typed.emplace(units32({XCB_ATOM_STRING, XCB_ATOM_ATOM}), "ATOM", 32);
        QVERIFY(typed->owns());
        break;
    case Owner::Deaf:
    case Owner::None:
        deaf.emplace();
        QVERIFY(deaf->owns());
        if (owner == Owner::None)
            deaf.reset(); // gone at once: the clipboard has no owner then
        break;
    }

    ClipboardReader reader;
    QWidget window;
    QLineEdit *field = pasteField(&reader, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    field->setText(QStringLiteral("7D7D7D"));
    QTest::keySequence(field, QKeySequence::SelectAll);
    QCOMPARE(field->selectedText(), QStringLiteral("7D7D7D"));
    QTest::keySequence(field, QKeySequence::Paste);
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isPending(), 5000);
    if (typed)
        QCOMPARE(typed->answered(), 1);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->selectedText(), selected);
}

void tst_ClipboardReader::deafOwnerGivesUpWithoutStoppingTheLoop()
{
    DeafClipboardOwner owner;
    QVERIFY(owner.owns());
    ClipboardReader reader;
    Result result;
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(20);

    QElapsedTimer clock;
    clock.start();
    reader.read(QClipboard::Clipboard, into(result));
    QVERIFY(reader.isPending());
    QCOMPARE(result.calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, 5000);
    const qint64 waited = clock.elapsed();
    QCOMPARE(result.text, std::nullopt);
    QVERIFY2(waited >= ClipboardReader::TimeoutMs - 50 && waited < 3 * ClipboardReader::TimeoutMs,
             qPrintable(QString::number(waited)));
    // The event loop ran all the while: ticks kept coming, not one late burst.
    QVERIFY2(ticks >= ClipboardReader::TimeoutMs / 20 / 4, qPrintable(QString::number(ticks)));
}

void tst_ClipboardReader::secondReadReplacesThePendingOne()
{
    DeafClipboardOwner owner;
    QVERIFY(owner.owns());
    ClipboardReader reader;
    Result first;
    Result second;
    reader.read(QClipboard::Clipboard, into(first));
    reader.read(QClipboard::Clipboard, into(second));
    QTRY_COMPARE_WITH_TIMEOUT(second.calls, 1, 5000);
    QCOMPARE(first.calls, 0);
    QCOMPARE(second.text, std::nullopt);

    // And a read after a dropped one still works.
    XclipOwner answering(QByteArray("123456"));
    QVERIFY(answering.ready());
    Result third;
    reader.read(QClipboard::Clipboard, into(third));
    QTRY_COMPARE_WITH_TIMEOUT(third.calls, 1, 5000);
    QCOMPARE(third.text, std::optional<QString>(QStringLiteral("123456")));
    QCOMPARE(first.calls, 0);
}

void tst_ClipboardReader::ownDataJustTakenByADeafOwner()
{
    // This program owned the clipboard, and a hung program has just taken it:
    // Qt has not seen the claim yet, so asking Qt would wait on the new owner.
    QGuiApplication::clipboard()->setText(QStringLiteral("7D7D7D"));
    QTRY_VERIFY(QGuiApplication::clipboard()->ownsClipboard());
    DeafClipboardOwner owner;
    QVERIFY(owner.owns());

    ClipboardReader reader;
    Result result;
    QElapsedTimer clock;
    clock.start();
    reader.read(QClipboard::Clipboard, into(result));
    QVERIFY2(clock.elapsed() < ClipboardReader::TimeoutMs / 2,
             qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, 5000);
    QCOMPARE(result.text, std::nullopt);
}

QTEST_MAIN(tst_ClipboardReader)
#include "tst_ClipboardReader.moc"
