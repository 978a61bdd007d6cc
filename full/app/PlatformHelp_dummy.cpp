/*
 * Ends the --help text with a pointer to the man page.
 */
#include "app/PlatformHelp.h"

#include <QCoreApplication>

namespace krapik::pro {

QString platformHelp()
{
    return QCoreApplication::translate("CommandLine", "\nПодробнее: man krapik-pro\n");
}

} // namespace krapik::pro
