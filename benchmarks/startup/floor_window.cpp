// The floor of the start-up benchmark: a bare Qt window of krapik-pro's size
// with about twenty plain widgets, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Declared after the application object, so it is destroyed first; it deletes its child
    // widgets, hence no delete here.
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(369, 166);
    // Rows sit 34 pixels apart: slider tops fall at 29, 63, 97 and 131, so the last ends at 148,
    // inside the 166-pixel height.
    for (int i = 0; i < 4; ++i) {
        auto *slider = new QSlider(Qt::Horizontal, &window);
        slider->setGeometry(107, 29 + 34 * i, 210, 17);
        auto *edit = new QLineEdit(QStringLiteral("125"), &window);
        edit->setGeometry(338, 31 + 34 * i, 24, 14);
        auto *label = new QLabel(QStringLiteral("R"), &window);
        label->setGeometry(322, 31 + 34 * i, 12, 14);
    }
    for (int i = 0; i < 5; ++i)
        (new QPushButton(&window))->setGeometry(5 + 23 * i, 1, 23, 22);
    (new QLabel(QStringLiteral("HEX"), &window))->setGeometry(10, 133, 20, 14);
    (new QLineEdit(QStringLiteral("7D7D7D"), &window))->setGeometry(37, 133, 60, 14);
    (new QWidget(&window))->setGeometry(5, 29, 99, 99);
    // Children created before this call appear with the window; one added afterwards would need
    // its own show().
    window.show();
    return app.exec();
}
