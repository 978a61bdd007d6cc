#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Krapik"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Крапик"));
    window.show();
    return app.exec();
}
