// The seeded monkey on krapik's window on the real X server, under the
// sanitizers: after every action the window must be at rest in a consistent
// state, and every error message must keep its form and a normal size.
#include "ChannelShift.h"
#include "ChannelText.h"
#include "IntegerText.h"
#include "support/Monkey.h"
#include "TEditField.h"
#include "TForm2.h"
#include "TPanel.h"
#include "TzKrapik.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

using namespace krapik::compact;

class tst_KrapikMonkey : public QObject
{
    Q_OBJECT

public:
    // Run by QTEST_MAIN before QtTest reads its time-out.
    static void initMain() { testsupport::allowMonkeyTime(); }

private slots:
    void initTestCase();
    void monkey();
};

// QSKIP in initTestCase() skips monkey() as well, so a missing X server or xclip is not counted as
// a failure.
void tst_KrapikMonkey::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed (scripts/deps.sh test installs it)");
}

namespace {

// A channel field shows its channel, or text that failed to convert and was reported.
QString brokenField(const TEditField *field, const QString &expected, bool decimal)
{
    const QString text = field->text();
    if (text == expected)
        return {};
    // Each kind of field is judged by its own reader: "1F" is unreadable as a decimal but is 31 as
    // a hexadecimal channel.
    const bool unreadable
            = decimal ? !readInteger(text).has_value() : !readHexChannel(text).has_value();
    // An empty field is not excused, although both readers give none for it. Readable text that
    // differs from the expected one is reported too: "12" in a decimal field while the channel is
    // 7.
    if (!text.isEmpty() && unreadable)
        return {};
    return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
            .arg(field->objectName(), text, expected);
}

// Returns an empty string when the window is consistent, otherwise a description of the first
// deviation found. With codeTyped set, the code field is left unchecked because it holds the
// user's own text.
QString brokenInvariant(TzKrapik &w, bool codeTyped, const QStringList &messages)
{
    const TzKrapik::State &m = w.state();
    // One index stands for the same channel in all four arrays, so each must keep the order red,
    // green, blue.
    const int channels[] = {m.ChanR, m.ChanG, m.ChanB};
    const QScrollBar *bars[] = {w.ScrollBar_R, w.ScrollBar_G, w.ScrollBar_B};
    const TEditField *decimals[] = {w.EditRdec, w.EditGdec, w.EditBdec};
    const TEditField *hexadecimals[] = {w.EditRhex, w.EditGhex, w.EditBhex};
    const QString colour = QStringLiteral("(%1, %2, %3)").arg(m.ChanR).arg(m.ChanG).arg(m.ChanB);
    for (int i = 0; i < 3; ++i) {
        if (channels[i] < 0 || channels[i] > 255 || channels[i] != bars[i]->value())
            return QStringLiteral("channel %1 is %2, its scroll bar %3")
                    .arg(i)
                    .arg(channels[i])
                    .arg(bars[i]->value());
        if (QString broken = brokenField(decimals[i], decText(channels[i]), true);
            !broken.isEmpty())
            return broken + QStringLiteral(" for ") + colour;
        if (QString broken = brokenField(hexadecimals[i], hexText(channels[i]), false);
            !broken.isEmpty())
            return broken + QStringLiteral(" for ") + colour;
    }

    // The slider's range depends on the colour, so its maximum is computed afresh from the
    // channels and compared.
    const int maximum = brightnessMaximum(m.ChanR, m.ChanG, m.ChanB);
    if (w.TrackBar_bright->maximum() != maximum)
        return QStringLiteral("slider maximum %1 for %2")
                .arg(w.TrackBar_bright->maximum())
                .arg(colour);
    // The brightness is held in three places, the state, the slider and Label_X, and they must
    // agree.
    if (m.BrightLast != w.TrackBar_bright->value() || w.Label_X->text() != decText(m.BrightLast))
        return QStringLiteral("slider at %1, remembered %2, shown %3")
                .arg(w.TrackBar_bright->value())
                .arg(m.BrightLast)
                .arg(w.Label_X->text());

    // The state keeps a text colour and a background colour. Only the one chosen by EditTarget has
    // to equal the current channels; the other may differ.
    const Rgb current{m.ChanR, m.ChanG, m.ChanB};
    const Rgb remembered = m.EditTarget == TzKrapik::Text ? Rgb{m.TextR, m.TextG, m.TextB}
                                                          : Rgb{m.BackR, m.BackG, m.BackB};
    if (!(remembered == current))
        return QStringLiteral("remembered colour of target %1 differs from %2")
                .arg(m.EditTarget)
                .arg(colour);

    // The code is built from hexadecimal channel texts in Hex mode and from decimal ones
    // otherwise.
    const CodeMode mode = m.CodeMode;
    const QString code
            = mode == CodeMode::Hex
                      ? codeText(mode, hexText(m.ChanR), hexText(m.ChanG), hexText(m.ChanB))
                      : codeText(mode, decText(m.ChanR), decText(m.ChanG), decText(m.ChanB));
    if (!codeTyped && w.ColorCode->text() != code)
        return QStringLiteral("code field shows \"%1\" for %2").arg(w.ColorCode->text(), colour);

    // The channels are packed into one value and unpacked again by channelsOf() before the
    // comparison, so a fault in either direction shows up as well. The current colour is the
    // panel's font colour for the Text target, otherwise its background.
    const std::uint32_t value = colorValue(m.ChanR, m.ChanG, m.ChanB);
    const QColor painted
            = m.EditTarget == TzKrapik::Text ? w.PanelColor->fontColor() : w.PanelColor->color();
    const Rgb paintedRgb{painted.red(), painted.green(), painted.blue()};
    if (!(paintedRgb == channelsOf(value)))
        return QStringLiteral("swatch painted %1 for %2").arg(painted.name(), colour);

    // Labels and numbers run in parallel: first the current channels, then the text colour, then
    // the background colour. A change to one array needs the same change in the other.
    const QLabel *labels[] = {w.Label1, w.Label2, w.Label3, w.Label4, w.Label5,
                              w.Label6, w.Label7, w.Label8, w.Label9};
    const int numbers[]
            = {m.ChanR, m.ChanG, m.ChanB, m.TextR, m.TextG, m.TextB, m.BackR, m.BackG, m.BackB};
    for (int i = 0; i < 9; ++i)
        if (labels[i]->text() != decText(numbers[i]))
            return QStringLiteral("%1 shows %2, expected %3")
                    .arg(labels[i]->objectName(), labels[i]->text())
                    .arg(numbers[i]);

    // Every message keeps its form and quotes at most 40 characters.
    static const QRegularExpression form(QStringLiteral("^'(.*)' is not a valid integer value\\.$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (const QString &message : messages) {
        const QRegularExpressionMatch match = form.match(message);
        // captured(1) is the text between the quotes, and size() counts UTF-16 units. The dot also
        // matches line breaks, so a quoted text containing them still fits the form. The report
        // itself is cut to 100 characters, however long the message.
        if (!match.hasMatch() || match.captured(1).size() > 40)
            return QStringLiteral("message of %1 characters: %2")
                    .arg(message.size())
                    .arg(message.left(100));
    }
    return {};
}

} // namespace

void tst_KrapikMonkey::monkey()
{
    // "Закрыть" may be clicked: the monkey shows the window again.
    QApplication::setQuitOnLastWindowClosed(false);
    TzKrapik w;
    QStringList messages;
    // Reported errors gather in this list between two checks; the check reads it and then empties
    // it, so each message is judged once.
    w.setErrorReporter([&messages](const QString &message) { messages << message; });
    int linksOpened = 0;
    w.aboutBox()->setUrlOpener([&linksOpened](const QUrl &) { ++linksOpened; });
    // Text the user typed or pasted into the code field stays until the next
    // refresh: the field may hold the latest such text.
    QString lastTyped;
    // QLineEdit emits textEdited for the user's edits but not for setText(), so a code written by
    // the program does not replace lastTyped.
    connect(w.ColorCode, &QLineEdit::textEdited, this,
            [&lastTyped](const QString &text) { lastTyped = text; });

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    // Keyboard input goes to the active window, so the first action has to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&w, 5000));

    testsupport::Monkey monkey(&w, QStringLiteral("tst_KrapikMonkey"));
    int reopened = 0;
    const QString broken = monkey.run([&] {
        if (!w.isVisible()) {
            ++reopened;
            w.show();
            w.activateWindow();
        }
        // Comparing the text itself ends the exemption once the field is rewritten: with "7D"
        // typed last and the field refreshed to "C80000", codeTyped is false and the code must
        // match the colour again.
        const QString found = brokenInvariant(w, w.ColorCode->text() == lastTyped, messages);
        messages.clear();
        return found;
    });
    // Logged before the verdict, so the seed is on record when the check below fails.
    qInfo("monkey: %d actions, %d checks, seed %u; window closed and shown again %d times",
          monkey.actions(), monkey.checks(), monkey.seed(), reopened);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(tst_KrapikMonkey)
#include "tst_KrapikMonkey.moc"
