#include "PlatformHelp.h"

#include <QCoreApplication>

namespace krapik::compact {

// A prompt does not wait for a windowed program: krapik.com beside it, found
// first, does, and passes the status on.
QString platformHelp()
{
    return QCoreApplication::translate(
            "CommandLine",
            "\n"
            "В cmd и PowerShell «krapik» запускает krapik.com: он дожидается программы,\n"
            "её вывод приходит до следующего приглашения, а код завершения остаётся\n"
            "в %ERRORLEVEL% (в PowerShell — в $LASTEXITCODE). «start krapik» открывает\n"
            "окно и не ждёт.\n");
}

} // namespace krapik::compact
