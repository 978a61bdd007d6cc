#include "StartupCheck.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    krapik::pro::guardPlatformStart();
    QApplication app(argc, argv);
    if (!krapik::pro::screenIsUsable())
        return 1;
    QApplication::setApplicationName(QStringLiteral("Krapik"));
    TForm1 window;
    window.show();
    return app.exec();
}
