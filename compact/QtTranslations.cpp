/*
 * Loads Qt's own Russian texts and installs them, returning false if either step fails.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace krapik::compact {

bool installQtTranslations()
{
    // Owned by the application object, which must already exist; installing does not transfer
    // ownership.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace krapik::compact
