#include "clipboard/PasteField.h"

#include "clipboard/ClipboardReader.h"
#include "clipboard/NonBlockingPaste.h"

// krapik-pro's fields are line edits with their pastes taken over.
QLineEdit *pasteField(ClipboardReader *reader, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    NonBlockingPaste::install(field, reader);
    return field;
}
