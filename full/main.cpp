/*
 * Starts the program: platform guard, screen check, translations, then the main window and the
 * event loop, whose result becomes the exit code.
 */
#include "texts/QtTranslations.h"
#include "StartupCheck.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Must stay ahead of QApplication, whose constructor loads the platform plugin.
    krapik::pro::guardPlatformStart();
    QApplication app(argc, argv);
    if (!krapik::pro::screenIsUsable())
        return 1;
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("krapik-pro"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.krapik_pro"));
    TForm1 window;
    window.show();
    return app.exec();
}
