// Renders an SVG picture at build time:
//   krapik_render_icon <in.svg> <out.png> <width> [<height>]
//   krapik_render_icon --raw <in.svg> <out-prefix> <size>...
//   krapik_render_icon --ico <in.svg> <out.ico> <size>...
// The second form writes <out-prefix>-<size>x<size>.rgba for each size: the
// bare pixels, premultiplied RGBA row by row, which a program shows without
// decoding anything. The third writes one Windows icon file holding every size,
// each as a PNG image (which Windows reads at any size).
// A picture may hold text, so it needs a GUI application; the offscreen platform
// keeps the build free of any display.
#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool readSize(const QString &text, int *size)
{
    bool ok = false;
    *size = text.toInt(&ok);
    return ok && *size >= 1 && *size <= 4096;
}

QImage render(QSvgRenderer &renderer, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

bool writeRaw(const QImage &image, const QString &fileName)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 row = qint64(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y)
        if (file.write(reinterpret_cast<const char *>(rgba.constScanLine(y)), row) != row)
            return false;
    return file.flush();
}

// An .ico file: a directory of entries, then the PNG bytes of each.
bool writeIco(QSvgRenderer &renderer, const QList<int> &sizes, const QString &fileName)
{
    QList<QByteArray> pngs;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!render(renderer, size, size).save(&buffer, "PNG"))
            return false;
        pngs.append(png);
    }
    QByteArray ico;
    auto put16 = [&ico](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        ico.append(bytes, 2);
    };
    auto put32 = [&ico](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        ico.append(bytes, 4);
    };
    put16(0);
    put16(1); // an icon, not a cursor
    put16(quint16(sizes.size()));
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int size = sizes.at(i);
        ico.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        ico.append(char(size >= 256 ? 0 : size));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        put16(1); // planes
        put16(32); // bits a pixel
        put32(quint32(pngs.at(i).size()));
        put32(offset);
        offset += quint32(pngs.at(i).size());
    }
    for (const QByteArray &png : pngs)
        ico.append(png);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ico) == ico.size()
           && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    QStringList args = app.arguments();
    const bool raw = args.size() > 1 && args.at(1) == QLatin1String("--raw");
    const bool ico = args.size() > 1 && args.at(1) == QLatin1String("--ico");
    if (raw || ico)
        args.removeAt(1);
    if (raw || ico ? args.size() < 4 : args.size() != 4 && args.size() != 5) {
        err << "usage: krapik_render_icon <in.svg> <out.png> <width> [<height>]\n"
               "       krapik_render_icon --raw <in.svg> <out-prefix> <size>...\n"
               "       krapik_render_icon --ico <in.svg> <out.ico> <size>...\n";
        return 2;
    }
    QList<int> sizes;
    for (qsizetype i = 3; i < args.size(); ++i) {
        int size = 0;
        if (!readSize(args.at(i), &size)) {
            err << "krapik_render_icon: bad size " << args.at(i) << "\n";
            return 2;
        }
        sizes.append(size);
    }

    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        err << "krapik_render_icon: cannot read " << args.at(1) << "\n";
        return 1;
    }
    if (ico) {
        if (!writeIco(renderer, sizes, args.at(2))) {
            err << "krapik_render_icon: cannot write " << args.at(2) << "\n";
            return 1;
        }
        return 0;
    }
    if (!raw) {
        const int height = sizes.size() == 2 ? sizes.at(1) : sizes.at(0);
        if (!render(renderer, sizes.at(0), height).save(args.at(2), "PNG")) {
            err << "krapik_render_icon: cannot write " << args.at(2) << "\n";
            return 1;
        }
        return 0;
    }
    for (int size : sizes) {
        const QString out = QStringLiteral("%1-%2x%2.rgba").arg(args.at(2)).arg(size);
        if (!writeRaw(render(renderer, size, size), out)) {
            err << "krapik_render_icon: cannot write " << out << "\n";
            return 1;
        }
    }
    return 0;
}
