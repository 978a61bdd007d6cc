#include "ApplicationInfo.h"
#include "TzKrapik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    krapik::compact::installQtTranslations();
    krapik::compact::applyApplicationInfo();

    // The main window creates the hidden about box; closing the main window
    // ends the message loop and the program.
    TzKrapik zKrapik;
    zKrapik.show();
    return app.exec();
}
