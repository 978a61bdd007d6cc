#include "QtTranslations.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("Krapik"));
    TForm1 window;
    window.show();
    return app.exec();
}
