// The fields' paste on the clipboard of the platform Qt runs on: Qt's own
// clipboard offscreen, the system's on Windows, where another program may own
// the clipboard and never render its text. Built once against each program's
// own copy of the reader and its field.
#include "clipboard/PasteField.h"
#include "clipboard/ClipboardReader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

enum class Content {
    Text, // put there by this program
    EmptyText,
    Picture, // an image and nothing else
    Nothing,
    DeadOwner, // another program's text to be rendered when asked, and the program gone
    HungOwner, // another program's text, rendered when asked, which it never is
};

// The program of this build that takes the clipboard and then hangs (Windows only).
class HungOwner
{
public:
    HungOwner()
    {
        m_process.start(QCoreApplication::applicationDirPath()
                        + QStringLiteral("/hung_clipboard_owner.exe"));
        if (!m_process.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running
               && !m_process.canReadLine())
            m_process.waitForReadyRead(100);
        m_ready = m_process.readLine().trimmed() == "ready";
    }
    ~HungOwner() { kill(); }
    HungOwner(const HungOwner &) = delete;
    HungOwner &operator=(const HungOwner &) = delete;

    bool ready() const { return m_ready; }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

bool onWindows() { return QGuiApplication::platformName() == QLatin1String("windows"); }

} // namespace

Q_DECLARE_METATYPE(Content)

class tst_ClipboardReaderPaste : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selectAllThenPaste_data();
    void selectAllThenPaste();
    void hungOwnerTiesUpOneWorkerAtMost();
    void contextMenu_data();
    void contextMenu();

private:
    // Ctrl+A, Ctrl+V in the field, as the user does; true once the paste has ended.
    bool selectAllAndPaste();
    // Whether reads come back to text put on the clipboard, once a worker is free.
    bool readsAgain();

    ClipboardReader m_reader;
    QWidget m_window;
    QLineEdit *m_field = nullptr;
};

void tst_ClipboardReaderPaste::initTestCase()
{
    // One window for every case: under Wine a window takes seconds to map.
    m_field = pasteField(&m_reader, &m_window);
    m_field->resize(200, m_field->sizeHint().height());
    m_window.resize(220, 60);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    m_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
}

void tst_ClipboardReaderPaste::init()
{
    m_field->setFocus();
    QTRY_COMPARE(m_window.focusWidget(), m_field);
    m_field->setText(QStringLiteral("7D7D7D"));
}

bool tst_ClipboardReaderPaste::selectAllAndPaste()
{
    QTest::keySequence(m_field, QKeySequence::SelectAll);
    if (m_field->selectedText() != m_field->text())
        return false;
    QTest::keySequence(m_field, QKeySequence::Paste);
    return QTest::qWaitFor([this] { return !m_reader.isPending(); }, 5000);
}

void tst_ClipboardReaderPaste::selectAllThenPaste_data()
{
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    // Nothing to paste leaves the text and its selection as they were.
    // clang-format off
    QTest::newRow("text") << Content::Text << "123" << "";
    QTest::newRow("empty text replaces the selection") << Content::EmptyText << "" << "";
    QTest::newRow("only a picture") << Content::Picture << "7D7D7D" << "7D7D7D";
    QTest::newRow("nothing") << Content::Nothing << "7D7D7D" << "7D7D7D";
    QTest::newRow("an owner that has died") << Content::DeadOwner << "7D7D7D" << "7D7D7D";
    QTest::newRow("an owner that never renders") << Content::HungOwner << "7D7D7D" << "7D7D7D";
    // clang-format on
}

void tst_ClipboardReaderPaste::selectAllThenPaste()
{
    QFETCH(Content, content);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QClipboard *clipboard = QGuiApplication::clipboard();
    std::unique_ptr<HungOwner> owner;
    switch (content) {
    case Content::Text:
        clipboard->setText(QStringLiteral("123"));
        break;
    case Content::EmptyText:
        clipboard->setText(QString());
        break;
    case Content::Picture: {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        clipboard->setImage(picture);
        QTRY_VERIFY(clipboard->mimeData()->hasImage());
        break;
    }
    case Content::Nothing:
        clipboard->clear();
        break;
    case Content::DeadOwner:
    case Content::HungOwner:
        if (!onWindows())
            QSKIP("another program owns the clipboard only on Windows");
        owner = std::make_unique<HungOwner>();
        QVERIFY(owner->ready());
        if (content == Content::DeadOwner)
            owner->kill();
        break;
    }

    QElapsedTimer clock;
    clock.start();
    QVERIFY(selectAllAndPaste());
    // A read that waits on a hung owner gives up in time.
    QVERIFY2(clock.elapsed() < 2 * ClipboardReader::TimeoutMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_field->text(), text);
    QCOMPARE(m_field->selectedText(), selected);
}

void tst_ClipboardReaderPaste::hungOwnerTiesUpOneWorkerAtMost()
{
    if (!onWindows())
        QSKIP("another program owns the clipboard only on Windows");
    QVERIFY(readsAgain()); // no worker left from an earlier case
    auto owner = std::make_unique<HungOwner>();
    QVERIFY(owner->ready());

    // The paste keys come back at once and the window stays live while the
    // read waits for the owner.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    QTest::keySequence(m_field, QKeySequence::SelectAll);
    QTest::keySequence(m_field, QKeySequence::Paste);
    QVERIFY2(clock.elapsed() < ClipboardReader::TimeoutMs / 2,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(m_reader.isPending());
    QTRY_VERIFY_WITH_TIMEOUT(!m_reader.isPending(), 5000);
    QVERIFY2(clock.elapsed() < 2 * ClipboardReader::TimeoutMs,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(ticks >= ClipboardReader::TimeoutMs / 20 / 4, qPrintable(QString::number(ticks)));
    QCOMPARE(m_field->text(), QStringLiteral("7D7D7D"));

    // The worker is still stuck on the owner: pastes meanwhile give up at
    // once instead of each starting a worker of its own.
    for (int paste = 0; paste < 3; ++paste) {
        auto result = std::make_shared<std::optional<std::optional<QString>>>();
        m_reader.read(QClipboard::Clipboard,
                      [result](const std::optional<QString> &text) { *result = text; });
        QVERIFY(result->has_value());
        QCOMPARE(**result, std::nullopt);
        QVERIFY(!m_reader.isPending());
    }

    // Once the owner is gone, the worker is free and reads again.
    owner.reset();
    QVERIFY(readsAgain());
}

bool tst_ClipboardReaderPaste::readsAgain()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("C87D7D"));
    auto latest = std::make_shared<std::optional<QString>>();
    return QTest::qWaitFor(
            [this, latest] {
                if (m_reader.isPending())
                    return false;
                if (*latest == QStringLiteral("C87D7D"))
                    return true;
                m_reader.read(QClipboard::Clipboard,
                              [latest](const std::optional<QString> &text) { *latest = text; });
                return false;
            },
            10000);
}

void tst_ClipboardReaderPaste::contextMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("select");
    // Each entry: its text before the shortcut, '+' when enabled, '-' when not.
    QTest::addColumn<QStringList>("entries");
    // clang-format off
    QTest::newRow("text selected") << "7D7D7D" << true << QStringList{
        "&Отменить-", "&Повторить-", "Вы&резать+", "&Копировать+", "Вст&авить+", "&Удалить+",
        "Выделить &всё+"};
    QTest::newRow("nothing selected") << "7D7D7D" << false << QStringList{
        "&Отменить-", "&Повторить-", "Вы&резать-", "&Копировать-", "Вст&авить+", "&Удалить-",
        "Выделить &всё+"};
    QTest::newRow("empty field") << "" << false << QStringList{
        "&Отменить-", "&Повторить-", "Вы&резать-", "&Копировать-", "Вст&авить+", "&Удалить-",
        "Выделить &всё-"};
    // clang-format on
}

// Both programs' fields offer the same menu, built without asking the
// clipboard: paste is enabled whatever it holds.
void tst_ClipboardReaderPaste::contextMenu()
{
    QFETCH(QString, text);
    QFETCH(bool, select);
    QFETCH(QStringList, entries);
    m_field->setText(text);
    if (select)
        m_field->selectAll();
    else
        m_field->deselect();
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           m_field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(m_field, &open);
    auto *menu = m_field->findChild<QMenu *>(QStringLiteral("fieldMenu"));
    QVERIFY(menu);
    QStringList shown;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            shown << action->text().section(QLatin1Char('\t'), 0, 0)
                             + QLatin1Char(action->isEnabled() ? '+' : '-');
    }
    menu->close();
    delete menu;
    QCOMPARE(shown, entries);
}

QTEST_MAIN(tst_ClipboardReaderPaste)
#include "tst_ClipboardReaderPaste.moc"
