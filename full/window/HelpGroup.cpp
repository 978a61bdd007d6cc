#include "window/HelpGroup.h"

#include "window/GroupLook.h"
#include "texts/HelpText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

using namespace krapik::look;

HelpGroup::HelpGroup(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlHelp"), QRect(373, 341, 359, 132));
    setBackground(this, Qt::white);
    hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The widest help line is 341 px in the substitute font: the text area
    // takes the panel's whole inner width, without document margins, so that
    // no line wraps and leaves a word on a line of its own.
    Memo1->setGeometry(1, 6, 357, 119);
    Memo1->document()->setDocumentMargin(0);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read-only text: the mouse selects, the keys scroll (and copy or select
    // all), but no caret blinks in it. Without keyboard selection Qt draws no
    // caret at all; a caret of width 0 still shows as a hairline at 125 and
    // 150 %, where Qt draws the caret as a line of so many device pixels.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(p);
    Memo1->setPlainText(helpText());
    Memo1->moveCursor(QTextCursor::Start);
}
