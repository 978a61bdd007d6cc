// Renders an SVG picture to a PNG of a given size, at build time:
//   krapik_render_icon <in.svg> <out.png> <width> [<height>]
// A picture may hold text, so it needs a GUI application; the offscreen platform
// keeps the build free of any display.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        err << "usage: krapik_render_icon <in.svg> <out.png> <width> [<height>]\n";
        return 2;
    }
    bool okW = false;
    bool okH = true;
    const int width = args.at(3).toInt(&okW);
    const int height = args.size() == 5 ? args.at(4).toInt(&okH) : width;
    if (!okW || !okH || width < 1 || height < 1 || width > 4096 || height > 4096) {
        err << "krapik_render_icon: bad size\n";
        return 2;
    }

    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        err << "krapik_render_icon: cannot read " << args.at(1) << "\n";
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    if (!image.save(args.at(2), "PNG")) {
        err << "krapik_render_icon: cannot write " << args.at(2) << "\n";
        return 1;
    }
    return 0;
}
