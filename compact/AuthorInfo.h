#pragma once

#include <QString>

// Who made the program and where to find them; shown in the window and the about box.
namespace krapik::compact::author {

inline QString name() { return QStringLiteral("Команда Крапика"); }

inline QString handle() { return QStringLiteral("krapik"); }

// Shown on the link panel and handed to the desktop when it is clicked.
inline QString webAddress() { return QStringLiteral("krapik.example.org"); }

} // namespace krapik::compact::author
