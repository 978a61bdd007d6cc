#include "TEditField.h"

#include "clipboard/ClipboardReader.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

#include <algorithm>
#include <functional>

// The validator is the one hook every way of changing the text passes through
// (typing, paste, drop, undo); it never rejects, it only reshapes the text.
class TEditField::Filter : public QValidator
{
public:
    explicit Filter(TEditField *field)
        : QValidator(field),
          m_field(field)
    { }

    State validate(QString &input, int &pos) const override
    {
        if (m_field->m_upperCase) {
            const QString upper = input.toUpper();
            if (upper != input) {
                // Case mapping may change the length (ß to SS): keep the cursor inside.
                pos = std::clamp(pos + int(upper.size() - input.size()), 0, int(upper.size()));
                input = upper;
            }
        }
        if (m_field->m_userInput > 0 && m_field->m_typingLimit > 0)
            limitInsertion(input, pos);
        return Acceptable;
    }

private:
    // Cuts what the user inserted so that the text does not grow beyond the
    // limit; deleting from a longer text written by the program stays possible.
    void limitInsertion(QString &input, int &pos) const
    {
        const QString &before = m_field->m_lastText;
        const int limit = m_field->m_typingLimit;
        if (input.size() <= limit)
            return;
        const qsizetype common = std::min(before.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < common && before[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix
               && before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const qsizetype inserted = input.size() - prefix - suffix;
        const qsizetype kept = input.size() - inserted;
        const qsizetype allowed = std::max<qsizetype>(0, limit - kept);
        if (inserted <= allowed)
            return;
        input.remove(prefix + allowed, inserted - allowed);
        pos = int(prefix + allowed);
    }

    TEditField *m_field;
};

TEditField::TEditField(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new Filter(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_lastText = text; });
}

TEditField::~TEditField()
{
    // An open context menu reports its end to this field: let it go while the field is whole.
    qDeleteAll(findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
}

void TEditField::setUpperCase(bool upper) { m_upperCase = upper; }

void TEditField::setTypingLimit(int limit) { m_typingLimit = std::max(0, limit); }

bool TEditField::event(QEvent *event)
{
    // Text changes made while the field handles its own input events are the
    // user's; writes from the program arrive outside them.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop: {
        ++m_userInput;
        const bool handled = QLineEdit::event(event);
        --m_userInput;
        return handled;
    }
    default:
        return QLineEdit::event(event);
    }
}

void TEditField::setClipboardReader(ClipboardReader *reader) { m_clipboardReader = reader; }

void TEditField::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    if (!m_clipboardReader)
        m_clipboardReader = new ClipboardReader(this);
    m_clipboardReader->read(
            mode, [field = QPointer<TEditField>(this)](const std::optional<QString> &text) {
                // No text changes nothing; an empty text still replaces a
                // selection, as QLineEdit's paste does.
                if (!field || !text || (text->isEmpty() && !field->hasSelectedText()))
                    return;
                // The text comes after the key or the click, and is the user's input all the same.
                ++field->m_userInput;
                field->insert(*text);
                --field->m_userInput;
            });
}

void TEditField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEditField::mouseReleaseEvent(QMouseEvent *event)
{
    // The X11 middle-button paste of the selection; the press has placed the cursor.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEditField::contextMenuEvent(QContextMenuEvent *event)
{
    // QLineEdit's own menu asks the clipboard, and waits for its owner, only to
    // enable its paste item: this one does not ask.
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("fieldMenu"));
    const auto add = [menu](const QString &text, QKeySequence::StandardKey key, bool enabled,
                            const std::function<void()> &run) {
        QAction *action = menu->addAction(text, run);
        const QKeySequence sequence(key);
        if (!sequence.isEmpty())
            action->setText(text + QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText));
        action->setEnabled(enabled);
        return action;
    };
    add(tr("&Отменить"), QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); });
    add(tr("&Повторить"), QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add(tr("Вы&резать"), QKeySequence::Cut, editable && selected, [this] { cut(); });
    add(tr("&Копировать"), QKeySequence::Copy, selected, [this] { copy(); });
    add(tr("Вст&авить"), QKeySequence::Paste, editable, [this] {
        pasteFrom(QClipboard::Clipboard);
    })->setObjectName(QStringLiteral("pasteItem"));
    add(tr("&Удалить"), QKeySequence::UnknownKey, editable && selected, [this] { del(); });
    menu->addSeparator();
    add(tr("Выделить &всё"), QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); });

    // Its commands run after this event has returned: they are the user's
    // input for as long as the menu exists.
    ++m_userInput;
    connect(menu, &QObject::destroyed, this, [this] { --m_userInput; });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
