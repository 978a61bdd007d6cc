/*
 * Reads the command line first and then takes one of three ways: print and exit, hand over to
 * runPickCommand(), or open the main window. Only the last creates the application object here,
 * between guardPlatformStart() and screenIsUsable(), which must enclose it.
 */
#include "app/CommandLine.h"
#include "app/FontConfigWarmUp.h"
#include "app/ParentConsole.h"
#include "app/PickCommand.h"
#include "texts/QtTranslations.h"
#include "app/StartupCheck.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything opens a display: --help and --version need none.
    using krapik::pro::CommandLine;
    const CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    switch (commandLine.action()) {
    case CommandLine::Action::Exit:
        krapik::pro::attachParentConsole();
        return commandLine.report();
    case CommandLine::Action::Pick:
        // The pick opens the display itself and gives the exit status.
        krapik::pro::attachParentConsole();
        return runPickCommand(
                argc, argv, commandLine.decimal() ? krapik::Notation::Dec : krapik::Notation::Hex,
                commandLine.copy() ? PickOutput::AlsoClipboard : PickOutput::StandardOutput);
    case CommandLine::Action::OpenWindow:
        break;
    }

    // Started ahead of QApplication so that fontconfig loads while the platform starts; an early
    // return still joins the thread, through the destructor.
    krapik::pro::FontConfigWarmUp fonts;
    krapik::pro::guardPlatformStart();
    QApplication app(argc, argv);
    if (!krapik::pro::screenIsUsable())
        return 1;
    krapik::pro::installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("krapik-pro"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.krapik_pro"));
    // The window is built only once the warm-up has ended.
    fonts.wait();
    TForm1 window;
    window.show();
    return app.exec();
}
