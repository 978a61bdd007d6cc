#include "app/PickCommand.h"

#include "app/CallerSplit.h"
#include "app/CommandAnswer.h"
#include "app/PickAnswer.h"
#include "app/StartupCheck.h"
#include "clipboard/ClipboardKeeper.h"
#include "color/ColorCode.h"
#include "pick/ScreenPick.h"
#include "texts/QtTranslations.h"

#include <QApplication>

int runPickCommand(int &argc, char **argv, krapik::Notation notation, PickOutput output)
{
    const bool copy = output == PickOutput::AlsoClipboard;
    // The part that stays to serve the clipboard splits off while this is
    // the only thread: before the application object starts Qt's.
    if (copy) {
        if (const std::optional<int> status = krapik::pro::splitFromCaller())
            return *status;
    }

    // No display: one line and the status of a screen that cannot be read.
    krapik::pro::guardPlatformStart(3);
    QApplication app(argc, argv);
    if (!krapik::pro::screenIsUsable())
        return 3;
    krapik::pro::installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("krapik-pro"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.krapik_pro"));
    // The covers are the program's only windows: closing them must not end it
    // before the answer is printed.
    QApplication::setQuitOnLastWindowClosed(false);

    ClipboardKeeper clipboard;
    krapik::pro::CommandAnswer result;
    {
        // Gone before the clipboard is served, with its covers and snapshot.
        ScreenPick pick(nullptr);
        PickAnswer answer(pick, notation);
        if (copy)
            answer.copyTo(&clipboard);
        answer.run();
        result = answer.commandAnswer();
    }
    if (!copy)
        return krapik::pro::printAnswer(result);

    krapik::pro::answerCaller(result);
    // Where the text lasts only while a program serves it, this part serves
    // it, with no window, until another program takes the clipboard.
    if (clipboard.isServing()) {
        QObject::connect(&clipboard, &ClipboardKeeper::released, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        app.exec();
    }
    return result.status;
}
