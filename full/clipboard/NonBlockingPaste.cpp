/*
 * Replaces the paste paths of a QLineEdit with reads through a ClipboardReader that answer in a
 * callback. An event filter catches the paste key, the middle button and the context menu before
 * the field handles them, and the pastes end in insertFrom(), which inserts the text when it
 * arrives. The filter holds the reader as a plain pointer, so the reader must outlive the field.
 */
#include "clipboard/NonBlockingPaste.h"

#include "clipboard/ClipboardReader.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <functional>

namespace {

void insertFrom(QLineEdit *field, ClipboardReader *reader, QClipboard::Mode mode)
{
    if (field->isReadOnly())
        return;
    // The QPointer turns null if the field is destroyed before the answer comes. The check asks
    // for the window's focus widget, which stays the field while a popup menu is open or the
    // window is inactive.
    reader->read(mode, [field = QPointer<QLineEdit>(field)](const std::optional<QString> &text) {
        // The user may have left the field while the owner took its time:
        // a text landing there now would never be committed.
        if (!field || !text || field->window()->focusWidget() != field)
            return;
        // No text changes nothing; an empty text still replaces a selection,
        // as QLineEdit's paste does.
        if (!text->isEmpty() || field->hasSelectedText())
            field->insert(*text);
    });
}

QAction *addItem(QMenu *menu, const QString &text, QKeySequence::StandardKey key, bool enabled,
                 const std::function<void()> &run)
{
    QAction *action = menu->addAction(text, run);
    const QKeySequence sequence(key);
    // The text after the tab is shown in the menu's shortcut column and registers no shortcut.
    // UnknownKey gives an empty sequence, so the delete item shows none.
    if (!sequence.isEmpty())
        action->setText(text + QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText));
    action->setEnabled(enabled);
    return action;
}

} // namespace

NonBlockingPaste::NonBlockingPaste(QLineEdit *field, ClipboardReader *reader)
    : QObject(field),
      m_field(field),
      m_reader(reader)
{ }

void NonBlockingPaste::install(QLineEdit *field, ClipboardReader *reader)
{
    // The filter is a child of the field and is deleted with it, so nobody has to keep the
    // pointer.
    field->installEventFilter(new NonBlockingPaste(field, reader));
}

void NonBlockingPaste::paste(QLineEdit *field, ClipboardReader *reader)
{
    insertFrom(field, reader, QClipboard::Clipboard);
}

bool NonBlockingPaste::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            insertFrom(m_field, m_reader, QClipboard::Clipboard);
            // Returning true stops the event here; otherwise QLineEdit would paste a second time
            // by itself.
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        // The X11 middle-button paste of the selection; the press has placed the cursor.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()) {
            insertFrom(m_field, m_reader, QClipboard::Selection);
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent *>(event));
        return true;
    default:
        return false;
    }
}

void NonBlockingPaste::showMenu(const QContextMenuEvent *event)
{
    QLineEdit *field = m_field;
    const bool editable = !field->isReadOnly();
    const bool selected = field->hasSelectedText();
    // popup() returns at once, so the menu lives on the heap and deletes itself on closing. As a
    // child of the field it also goes when the field does, which keeps the plain `field` pointers
    // in its actions valid.
    auto *menu = new QMenu(field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("fieldMenu"));
    addItem(menu, tr("&Отменить"), QKeySequence::Undo, editable && field->isUndoAvailable(),
            [field] { field->undo(); });
    addItem(menu, tr("&Повторить"), QKeySequence::Redo, editable && field->isRedoAvailable(),
            [field] { field->redo(); });
    menu->addSeparator();
    addItem(menu, tr("Вы&резать"), QKeySequence::Cut, editable && selected,
            [field] { field->cut(); });
    addItem(menu, tr("&Копировать"), QKeySequence::Copy, selected, [field] { field->copy(); });
    // Enabled without asking the clipboard whether it holds text: asking is what may hang.
    addItem(menu, tr("Вст&авить"), QKeySequence::Paste, editable, [field, reader = m_reader] {
        insertFrom(field, reader, QClipboard::Clipboard);
    })->setObjectName(QStringLiteral("pasteItem"));
    addItem(menu, tr("&Удалить"), QKeySequence::UnknownKey, editable && selected,
            [field] { field->del(); });
    menu->addSeparator();
    addItem(menu, tr("Выделить &всё"), QKeySequence::SelectAll, !field->text().isEmpty(),
            [field] { field->selectAll(); });
    menu->popup(event->globalPos());
}
