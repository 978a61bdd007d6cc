/*
 * Rewrites a field's text in place and accepts every result.
 */
#include "window/FieldValidator.h"

#include <QRegularExpression>
#include <algorithm>

QValidator::State FieldValidator::validate(QString &input, int &pos) const
{
    // The cursor stands right after the inserted text when this runs.
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
    pos = std::clamp(pos, 0, int(input.size()));
    const qsizetype first = input.indexOf(lineBreak);
    if (first >= 0) {
        const qsizetype insertedEnd = std::max<qsizetype>(pos, first);
        // Text behind the cursor was there before and stays: "3\n4" pasted into "12" after the 1
        // gives "132", cursor at 2.
        input = input.left(first) + input.mid(insertedEnd).remove(lineBreak);
        pos = int(first);
    }
    input = input.toUpper();
    pos = std::clamp(pos, 0, int(input.size()));
    return Acceptable;
}
