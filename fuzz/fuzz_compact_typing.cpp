// Typing into krapik's fields as a user does, through the field filter
// (capitals, also where the capital is longer than the letter, and the code
// field's six-character typing limit) and the window's refresh: characters at
// any place, cursor moves, selections, ctrl+v of any text, deletion, the
// notation and the slider. After every step the window must be at rest and
// consistent: fields, code and swatch show the channels.
#include "ChannelShift.h"
#include "ChannelText.h"
#include "IntegerText.h"
#include "TEditField.h"
#include "TPanel.h"
#include "TzKrapik.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QKeyEvent>

#include <cstdlib>

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) \
            __builtin_trap(); \
    } while (0)

using namespace krapik::compact;

namespace {

// A key as the field gets it from the keyboard.
void press(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &event);
}

TzKrapik *window = nullptr;
QStringList messages;
QString lastTyped; // the latest text the user put into the code field
bool typedNow = false; // the user edited the code field in the current step

struct Bytes
{
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    int next() { return at < size ? data[at++] : 0; }
};

void checkField(const TEditField *field, const QString &expected, bool decimal)
{
    const QString text = field->text();
    if (text == expected)
        return;
    // Only text that failed to convert, and was reported, may stay.
    FUZZ_CHECK(!text.isEmpty());
    FUZZ_CHECK(decimal ? !readInteger(text).has_value() : !readHexChannel(text).has_value());
}

void checkConsistent()
{
    const TzKrapik::State &m = window->state();
    const int channels[] = {m.ChanR, m.ChanG, m.ChanB};
    const QScrollBar *bars[] = {window->ScrollBar_R, window->ScrollBar_G, window->ScrollBar_B};
    const TEditField *decimals[] = {window->EditRdec, window->EditGdec, window->EditBdec};
    const TEditField *hexadecimals[] = {window->EditRhex, window->EditGhex, window->EditBhex};
    for (int i = 0; i < 3; ++i) {
        FUZZ_CHECK(channels[i] >= 0 && channels[i] <= 255 && channels[i] == bars[i]->value());
        checkField(decimals[i], decText(channels[i]), true);
        checkField(hexadecimals[i], hexText(channels[i]), false);
    }
    FUZZ_CHECK(window->TrackBar_bright->maximum() == brightnessMaximum(m.ChanR, m.ChanG, m.ChanB));
    FUZZ_CHECK(m.BrightLast == window->TrackBar_bright->value());

    const CodeMode mode = m.CodeMode;
    const QString code
            = mode == CodeMode::Hex
                      ? codeText(mode, hexText(m.ChanR), hexText(m.ChanG), hexText(m.ChanB))
                      : codeText(mode, decText(m.ChanR), decText(m.ChanG), decText(m.ChanB));
    FUZZ_CHECK(window->ColorCode->text() == code || window->ColorCode->text() == lastTyped);

    const Rgb current{m.ChanR, m.ChanG, m.ChanB};
    const QColor painted = m.EditTarget == TzKrapik::Text ? window->PanelColor->fontColor()
                                                          : window->PanelColor->color();
    FUZZ_CHECK(painted.red() == current.r && painted.green() == current.g
               && painted.blue() == current.b);

    static const QRegularExpression form(QStringLiteral("^'(.*)' is not a valid integer value\\.$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (const QString &message : std::as_const(messages)) {
        const QRegularExpressionMatch match = form.match(message);
        FUZZ_CHECK(match.hasMatch() && match.captured(1).size() <= 40);
    }
    messages.clear();
}

} // namespace

// Each input starts from a new window, so that a finding replays from its input alone.
void newWindow()
{
    delete window;
    window = new TzKrapik;
    window->setErrorReporter([](const QString &message) { messages << message; });
    lastTyped.clear();
    messages.clear();
    QObject::connect(window->ColorCode, &QLineEdit::textEdited, [](const QString &text) {
        lastTyped = text;
        typedNow = true;
    });
    window->show();
    QApplication::setActiveWindow(window);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: tearing Qt down at exit is not what is under test.
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Letters whose capitals are longer (ß, ﬀ, ŉ) or combine (a combining acute).
    static const QString alphabet
            = QStringLiteral("0123456789abcdefABCDEF$xX-+ ,ßﬀŉёЖ\u0301\u00A0");
    newWindow();
    TEditField *fields[] = {window->EditRdec, window->EditGdec, window->EditBdec, window->EditRhex,
                            window->EditGhex, window->EditBhex, window->ColorCode};
    Bytes in{data, size};
    TEditField *field = fields[in.next() % 7];
    field->setFocus(Qt::TabFocusReason);
    int steps = 0;
    while (in.more() && ++steps < 64) {
        const qsizetype codeBefore = window->ColorCode->text().size();
        typedNow = false;
        switch (in.next() % 8) {
        case 0:
        case 1:
            press(field, Qt::Key_unknown, {}, QString(alphabet.at(in.next() % alphabet.size())));
            break;
        case 2:
            field->setCursorPosition(in.next() % (field->text().size() + 1));
            break;
        case 3: {
            const int start = in.next() % (field->text().size() + 1);
            field->setSelection(start, in.next() % (field->text().size() + 1 - start));
            break;
        }
        case 4: {
            const int length = in.next() % 64;
            const std::size_t from = in.at;
            in.at = std::min(in.size, in.at + std::size_t(length));
            QGuiApplication::clipboard()->setText(QString::fromUtf8(
                    reinterpret_cast<const char *>(data + from), qsizetype(in.at - from)));
            press(field, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        case 5:
            press(field, in.next() % 2 ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case 6:
            field = fields[in.next() % 7];
            field->setFocus(Qt::TabFocusReason);
            break;
        case 7: {
            const int choice = in.next();
            if (choice % 3 == 0)
                (choice & 8 ? window->RadioButtonDec : window->RadioButtonHex)->setChecked(true);
            else
                window->TrackBar_bright->setValue(choice);
            break;
        }
        }
        // The user never makes the code longer than six characters. Only an
        // edit of this step counts: the program may write a code that happens
        // to equal an older edit.
        if (typedNow && window->ColorCode->text() == lastTyped)
            FUZZ_CHECK(window->ColorCode->text().size() <= std::max<qsizetype>(6, codeBefore));
        checkConsistent();
    }
    return 0;
}
