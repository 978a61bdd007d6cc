#include "app/PlatformHelp.h"

#include <QCoreApplication>

namespace krapik::pro {

// A prompt does not wait for a windowed program: krapik-pro.com beside it, found
// first, does, and passes the status on.
QString platformHelp()
{
    return QCoreApplication::translate(
            "CommandLine",
            "\n"
            "В cmd и PowerShell «krapik-pro» запускает krapik-pro.com: он дожидается\n"
            "программы, её вывод приходит до следующего приглашения, а код завершения\n"
            "остаётся в %ERRORLEVEL% (в PowerShell — в $LASTEXITCODE); Ctrl+C отменяет\n"
            "взятие цвета (код 1). «start krapik-pro» открывает окно и не ждёт.\n");
}

} // namespace krapik::pro
