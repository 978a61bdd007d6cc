// The whole commit path of krapik-pro's code field, fed with arbitrary
// clipboard text: after the paste the window is consistent, the code field
// shows the colour the track bars hold, and the brightness is recentred.
#include "color/ColorCode.h"
#include "FuzzText.h"
#include "TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSlider>

#include <cstdlib>
#include <memory>

namespace {
TForm1 *form = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    form = new TForm1;
    form->show();
    form->FormActivate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto in = fuzztext::split(data, size);
    if (form->notation() != in.notation)
        form->lblTypeClick();

    QGuiApplication::clipboard()->setText(in.text);
    form->btnPasteClick();

    const int r = form->sbR->value();
    const int g = form->sbG->value();
    const int b = form->sbB->value();
    for (const int c : {r, g, b})
        FUZZ_CHECK(c >= 0 && c <= 255);
    FUZZ_CHECK(form->edCode->text() == krapik::CodeText(r, g, b, form->notation()));
    FUZZ_CHECK(form->sbBr->value() == 0);
    FUZZ_CHECK(form->sbBr->minimum() == -std::min({r, g, b}));
    FUZZ_CHECK(form->sbBr->maximum() == 255 - std::max({r, g, b}));
    return 0;
}
