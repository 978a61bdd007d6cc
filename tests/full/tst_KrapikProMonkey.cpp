// The seeded monkey on krapik-pro's window on the real X server, under the
// sanitizers: after every action the window must be consistent.
#include "color/ColorCode.h"
#include "support/Monkey.h"
#include "full/WindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

// QObject has to be the first base class, as moc requires.
class tst_KrapikProMonkey : public QObject, public WindowFixture
{
    Q_OBJECT

public:
    // Run by QTEST_MAIN before QtTest reads its time-out.
    static void initMain() { testsupport::allowMonkeyTime(); }

private slots:
    void initTestCase();
    void monkey();
};

// A skip in this slot skips the whole class, so the monkey never starts without the X server and
// xclip.
void tst_KrapikProMonkey::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed (scripts/deps.sh test installs it)");
}

namespace {

// What must hold whenever the window is at rest; an empty text when it does.
QString brokenInvariant(TForm1 &form)
{
    // The sliders are taken as the true colour; code, channel fields and indicator are all
    // compared with them. The first rule broken is the one reported.
    const int r = form.sbR->value();
    const int g = form.sbG->value();
    const int b = form.sbB->value();
    const QString colour = QStringLiteral("(%1, %2, %3)").arg(r).arg(g).arg(b);
    // Checked first, since the texts and the QColor built below need channels within 0 to 255.
    for (const int c : {r, g, b})
        if (c < 0 || c > 255)
            return QStringLiteral("channel outside 0..255: ") + colour;

    const QString notation = form.lblType->text();
    if (notation != QLatin1String("HEX") && notation != QLatin1String("DEC"))
        return QStringLiteral("notation label shows ") + notation;
    const bool hex = notation == QLatin1String("HEX");
    const krapik::Notation code = hex ? krapik::Notation::Hex : krapik::Notation::Dec;
    if (form.CodeIsHex != hex)
        return QStringLiteral("notation label and state differ");
    // The code needs 6 characters as hex and 11 as decimal, as in 255,255,255. The channel limit
    // goes the other way: 3 with HEX and 2 with DEC.
    if (form.edCode->maxLength() != (hex ? 6 : 11) || form.edR->maxLength() != (hex ? 3 : 2))
        return QStringLiteral("field limits do not match the notation");

    // The field the user is in may hold an edit not committed yet; every
    // other field shows the state.
    const QWidget *editing = form.focusWidget();
    if (form.edCode != editing && form.edCode->text() != krapik::CodeText(r, g, b, code))
        return QStringLiteral("code field shows \"%1\" for %2").arg(form.edCode->text(), colour);
    const QLineEdit *fields[] = {form.edR, form.edG, form.edB};
    const int values[] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        if (fields[i] != editing && fields[i]->text() != krapik::ChannelText(values[i], code))
            return QStringLiteral("%1 shows \"%2\" for %3")
                    .arg(fields[i]->objectName(), fields[i]->text(), colour);

    // The indicator being edited is painted in the code's colour.
    const QColor expected(r, g, b);
    QColor painted;
    // CurBlock decides which indicator part must already show the colour. A value outside the
    // three cases is reported as a broken state.
    switch (form.CurBlock) {
    case TForm1::Frame:
        painted = frameColor(form);
        break;
    case TForm1::Background:
        painted = backgroundColor(form);
        break;
    case TForm1::Text:
        painted = textColor(form);
        break;
    default:
        return QStringLiteral("current indicator %1").arg(form.CurBlock);
    }
    // Compares rgb() values because QColor's own comparison also takes the colour model into
    // account.
    if (painted.rgb() != expected.rgb())
        return QStringLiteral("indicator %1 painted %2 for %3")
                .arg(form.CurBlock)
                .arg(painted.name(), colour);

    if (form.sbBr->value() < form.sbBr->minimum() || form.sbBr->value() > form.sbBr->maximum())
        return QStringLiteral("brightness outside its range");

    int shown = 0;
    // The casts give the list one element type, which the loop needs to deduce it. isVisibleTo()
    // asks about each group relative to the form, so the count does not depend on the form itself
    // being on screen.
    for (const QWidget *group :
         {form.pnlControl, form.pnlSelect, form.pnlLoupe, static_cast<QWidget *>(form.pnlHelp),
          static_cast<QWidget *>(form.pnlBorderInfo)})
        shown += group->isVisibleTo(&form) ? 1 : 0;
    if (shown != 1)
        return QStringLiteral("%1 mode groups shown").arg(shown);
    return {};
}

} // namespace

void tst_KrapikProMonkey::monkey()
{
    // The window has to be open before form is dereferenced on the next line.
    openWindow();
    TForm1 &window = *form;

    testsupport::Monkey monkey(&window, QStringLiteral("tst_KrapikProMonkey"));
    // The callback hands back an empty text for a consistent window, and an empty result from the
    // run means the same for the whole run.
    const QString broken = monkey.run([&window] { return brokenInvariant(window); });
    // Logged before the verdict, because a failing QVERIFY2 returns at once and the seed would
    // then be missing from the output.
    qInfo("monkey: %d actions, %d checks, seed %u", monkey.actions(), monkey.checks(),
          monkey.seed());
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(tst_KrapikProMonkey)
#include "tst_KrapikProMonkey.moc"
