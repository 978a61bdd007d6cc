/*
 * Cuts a text to length, then blanks control characters one for one, so the length stays within
 * the limit.
 */
#include "MessageText.h"

namespace krapik::compact {

QString shortenedForMessage(const QString &text, qsizetype maxLength)
{
    const QChar ellipsis(0x2026);
    QString shown = text;
    if (maxLength > 0 && shown.size() > maxLength) {
        // Leaves room for the ellipsis: a limit of 40 keeps 39 units, or 38 where a surrogate pair
        // would be split.
        qsizetype kept = maxLength - 1;
        if (kept > 0 && shown.at(kept - 1).isHighSurrogate())
            --kept;
        shown = shown.left(kept) + ellipsis;
    }
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return shown;
}

} // namespace krapik::compact
