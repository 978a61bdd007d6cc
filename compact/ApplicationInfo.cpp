#include "ApplicationInfo.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QString>

static void initKrapikResources()
{
    // The icon lives in a static library: register its resources explicitly.
    Q_INIT_RESOURCE(krapik);
}

namespace krapik::compact {

QString applicationVersion() { return QStringLiteral(KRAPIK_COMPACT_VERSION); }

void applyApplicationInfo()
{
    initKrapikResources();
    QApplication::setApplicationName(QStringLiteral("krapik"));
    // The title of the task bar button and of the program's message boxes.
    QApplication::setApplicationDisplayName(QApplication::translate("krapik", "Крапик"));
    QApplication::setApplicationVersion(applicationVersion());
    // Docks and task bars pair the window with the launcher of this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.krapik"));
}

void applyApplicationIcon()
{
    // Where the build drew the icon ahead (Windows, which has no Qt SVG here),
    // those pictures; otherwise the SVG, drawn at each size asked for.
    QIcon icon;
    const QDir drawn(QStringLiteral(":/compact/drawn"));
    for (const QString &name : drawn.entryList({QStringLiteral("krapik-*.png")}, QDir::Files))
        icon.addFile(drawn.filePath(name));
    QApplication::setWindowIcon(icon.isNull() ? QIcon(QStringLiteral(":/compact/krapik.svg"))
                                              : icon);
}

} // namespace krapik::compact
