#include "app/PickCommand.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

// Stands in until the pick from the command line is built: the program answers
// as it does where the screen cannot be read, a status any caller handles.
int runPickCommand(bool)
{
    const QByteArray line = QCoreApplication::translate("PickCommand",
                                                        "krapik-pro: не удалось прочитать экран: взятие цвета "
                                                        "из командной строки пока не поддерживается.")
                                .toLocal8Bit()
                            + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    return 3;
}
