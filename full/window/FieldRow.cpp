/*
 * Builds one row of the field column: a sunken white panel with a bordered colour mark and an
 * entry field. rowLook() supplies what differs between the rows, the constructor lays out the
 * rest, and setChannelNotation() later adapts the field's length when the code changes notation.
 */
#include "window/FieldRow.h"

#include "color/ColorCode.h"
#include "color/ColorValue.h"
#include "controls/CommitLineEdit.h"
#include "window/GroupLook.h"
#include "controls/TEsGradient.h"

using namespace krapik::look;

namespace {

// The longest channel field while the code is in `code` (the notations are crosswise).
int channelLength(krapik::Notation code)
{
    return krapik::grammar(krapik::crosswise(code)).channelLength;
}

struct RowLook
{
    const char *name;
    int top;
    const char *shapeName;
    QColor fill;
    const char *fieldName;
};

RowLook rowLook(FieldRow::Kind kind)
{
    switch (kind) {
    case FieldRow::Red:
        return {"pnlR", 29, "Shape6", QColor(255, 0, 0), "edR"};
    case FieldRow::Green:
        return {"pnlG", 63, "Shape7", QColor(0, 255, 0), "edG"};
    case FieldRow::Blue:
        return {"pnlB", 97, "Shape8", QColor(0, 0, 255), "edB"};
    case FieldRow::Brightness:
        break;
    }
    // Brightness leaves the switch and ends here. Its red fill stays out of sight: the 8 by 8 ramp
    // at (4, 5) covers the whole inside of the 10 by 10 mark at (3, 4), which has a 1 px border.
    return {"pnlBr", 131, "Shape9", QColor(255, 0, 0), "edBr"};
}

} // namespace

FieldRow::FieldRow(Kind kind, QWidget *window)
    : QFrame(window)
{
    const RowLook look = rowLook(kind);
    setSunkenPanel(this, QLatin1String(look.name), QRect(320, look.top, 44, 18));
    setBackground(this, Qt::white);

    shape = new QFrame(this);
    shape->setObjectName(QLatin1String(look.shapeName));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setGeometry(3, 4, 10, 10);
    setTextColor(shape, Qt::black);
    setBackground(shape, look.fill);

    const QRect fieldBox(18, 2, 24, 14);
    if (kind == Brightness) {
        // A small black-to-white ramp over the mark; the field takes the window's font.
        mark = new TEsGradient(this);
        mark->setObjectName(QStringLiteral("EsGradient1"));
        mark->setGeometry(4, 5, 8, 8);
        mark->SetColorBands(8);
        mark->SetFromColor(krapik::BuildColor(0, 0, 0));
        mark->SetToColor(krapik::BuildColor(255, 255, 255));
        // Inside the class, field names the member, so the helper needs its full qualification.
        field = krapik::look::field(this, QLatin1String(look.fieldName), fieldBox, 0,
                                    QStringLiteral("0"));
    } else {
        field = krapik::look::field(this, QLatin1String(look.fieldName), fieldBox,
                                    channelLength(krapik::Notation::Hex), QStringLiteral("125"));
        field->setFont(windowFont());
    }
}

void FieldRow::setChannelNotation(krapik::Notation code)
{
    // A QLineEdit cuts text longer than a new limit: going from 3 to 2 turns "125" into "12".
    // Write the converted value after this call.
    field->setMaxLength(channelLength(code));
}
