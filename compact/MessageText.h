#pragma once

#include <QString>

namespace krapik::compact {

// A field's text as a message quotes it: at most maxLength characters, the
// last of them an ellipsis when the text was longer, and control characters
// (line breaks, tabs) shown as spaces, so that a huge or multi-line paste
// still gives a box of a normal size. A character made of two UTF-16 units
// is never split.
QString shortenedForMessage(const QString &text, qsizetype maxLength = 40);

} // namespace krapik::compact
