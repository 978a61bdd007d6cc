#include "HelpGroup.h"

#include "GroupLook.h"
#include "HelpText.h"

#include <QPlainTextEdit>

using namespace krapik::look;

HelpGroup::HelpGroup(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlHelp"), QRect(373, 341, 359, 132));
    setBackground(this, Qt::white);
    hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 6, 345, 119);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(p);
    Memo1->setPlainText(helpText());
    Memo1->moveCursor(QTextCursor::Start);
}
