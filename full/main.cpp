#include "QtTranslations.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("krapik-pro"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.krapik_pro"));
    TForm1 window;
    window.show();
    return app.exec();
}
