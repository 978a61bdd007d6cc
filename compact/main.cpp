#include "ApplicationInfo.h"
#include "QtTranslations.h"
#include "CommandLine.h"
#include "FirstFrame.h"
#include "FontConfigWarmUp.h"
#include "ParentConsole.h"
#include "StartupCheck.h"
#include "TzKrapik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything opens a display: --help and --version need none.
    const krapik::compact::CommandLine commandLine(
            krapik::compact::CommandLine::argumentsOf(argc, argv));
    if (!commandLine.opensWindow()) {
        krapik::compact::attachParentConsole();
        return commandLine.report();
    }

    krapik::compact::FontConfigWarmUp fonts;
    krapik::compact::guardPlatformStart();
    QApplication app(argc, argv);
    if (!krapik::compact::screenIsUsable())
        return 1;
    krapik::compact::installQtTranslations();
    krapik::compact::applyApplicationInfo();

    fonts.wait();
    // The main window creates the hidden about box; closing the main window
    // ends the message loop and the program.
    TzKrapik zKrapik;
    zKrapik.show();
    FirstFrame::then(&zKrapik, [] { krapik::compact::applyApplicationIcon(); });
    return app.exec();
}
