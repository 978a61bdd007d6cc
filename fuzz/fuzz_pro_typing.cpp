// Typing into krapik-pro's fields as a user does: characters at any place of
// the text, cursor moves, selections, ctrl+v of any clipboard text, deletion,
// Enter, leaving the field and the HEX/DEC switch, in the channel, brightness
// and code fields. After every commit the window must be consistent: the
// fields and the code show the track bars' colour, and the indicator being
// edited is painted in it.
#include "color/ColorCode.h"
#include "TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QKeyEvent>

#include <cstdlib>

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) \
            __builtin_trap(); \
    } while (0)

namespace {

// A key as the field gets it from the keyboard.
void press(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &event);
}

TForm1 *form = nullptr;

// A reader of the bytes that ends quietly.
struct Bytes
{
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    int next() { return at < size ? data[at++] : 0; }
};

// Right after a commit every field, the committed one included, shows the
// state; pending is a field whose edit may still wait for its commit.
void checkConsistent(const QLineEdit *pending = nullptr)
{
    const int r = form->sbR->value();
    const int g = form->sbG->value();
    const int b = form->sbB->value();
    for (const int c : {r, g, b})
        FUZZ_CHECK(c >= 0 && c <= 255);
    const krapik::Notation notation = form->notation();
    const bool hex = notation == krapik::Notation::Hex;
    FUZZ_CHECK(form->lblType->text() == (hex ? QLatin1String("HEX") : QLatin1String("DEC")));
    FUZZ_CHECK(form->edCode->text() == krapik::CodeText(r, g, b, notation));
    const QLineEdit *fields[] = {form->edR, form->edG, form->edB};
    const int values[] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(fields[i]->text() == krapik::ChannelText(values[i], notation));
    if (pending != form->edBr)
        FUZZ_CHECK(form->edBr->text() == QString::number(form->sbBr->value()));
    FUZZ_CHECK(form->sbBr->value() >= form->sbBr->minimum()
               && form->sbBr->value() <= form->sbBr->maximum());
    const QColor colour(r, g, b);
    QColor painted;
    switch (form->CurBlock) {
    case TForm1::Frame:
        painted = form->pnlColorOutside->palette().color(QPalette::Window);
        break;
    case TForm1::Background:
        painted = form->pnlColorInside->palette().color(QPalette::Window);
        break;
    default:
        painted = form->pnlColorInside->palette().color(QPalette::WindowText);
        break;
    }
    FUZZ_CHECK(painted.rgb() == colour.rgb());
}

} // namespace

// Each input starts from a new window, so that a finding replays from its input alone.
void newWindow()
{
    delete form;
    form = new TForm1;
    form->show();
    QApplication::setActiveWindow(form);
    form->FormActivate();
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
    static const QString alphabet = QStringLiteral("0123456789ABCDEFabcdef,- +$xzßﬀёЖ\u00A0\u0301");
    newWindow();
    QLineEdit *fields[] = {form->edR, form->edG, form->edB, form->edBr, form->edCode};
    Bytes in{data, size};
    QLineEdit *field = fields[in.next() % 5];
    field->setFocus(Qt::TabFocusReason);
    int steps = 0;
    while (in.more() && ++steps < 64) {
        switch (in.next() % 9) {
        case 0:
        case 1: // a character where the cursor is
            press(field, Qt::Key_unknown, {}, QString(alphabet.at(in.next() % alphabet.size())));
            break;
        case 2: // the cursor to any place, for insertion mid-text
            field->setCursorPosition(in.next() % (field->text().size() + 1));
            break;
        case 3: {
            const int start = in.next() % (field->text().size() + 1);
            field->setSelection(start, in.next() % (field->text().size() + 1 - start));
            break;
        }
        case 4: { // ctrl+v of the next bytes
            const int length = in.next() % 48;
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
            press(field, Qt::Key_Return);
            checkConsistent();
            break;
        case 7: { // leave for another field: the one left is committed
            QLineEdit *next = fields[in.next() % 5];
            if (next == field)
                break;
            field = next;
            field->setFocus(Qt::TabFocusReason);
            checkConsistent();
            break;
        }
        case 8: // the HEX/DEC switch discards an edit of the code and channel fields, not of the brightness
            form->lblTypeClick();
            checkConsistent(field);
            break;
        }
    }
    press(field, Qt::Key_Return);
    checkConsistent();
    return 0;
}
