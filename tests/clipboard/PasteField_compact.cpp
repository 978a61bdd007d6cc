#include "clipboard/PasteField.h"

#include "TEditField.h"
#include "clipboard/ClipboardReader.h"

// krapik's fields paste through the reader their window shares among them.
QLineEdit *pasteField(ClipboardReader *reader, QWidget *parent)
{
    auto *field = new TEditField(parent);
    field->setClipboardReader(reader);
    return field;
}
