#pragma once

#include <QString>
#include <QStringList>

// The help text of krapik-pro: two title lines, an empty line, six paragraphs
// separated by empty lines, an empty line, the heading "Горячие клавиши:" and one
// line per function key. 53 lines; paragraphs come pre-broken into short lines.
QStringList helpTextLines();

// The same lines joined with '\n', ready for a read-only text control.
QString helpText();

// What the function key F<number> does, as the help text's line for it says
// ("Цвет обрамления" for F7); empty outside 1..12.
QString keyCommandText(int number);
