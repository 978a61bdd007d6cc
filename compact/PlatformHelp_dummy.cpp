/*
 * Ends the help with a pointer to the manual page.
 */
#include "PlatformHelp.h"

#include <QCoreApplication>

namespace krapik::compact {

QString platformHelp()
{
    return QCoreApplication::translate("CommandLine", "\nПодробнее: man krapik\n");
}

} // namespace krapik::compact
