/*
 * Answers each read from QClipboard within the call itself, so done has already run when read()
 * returns.
 */
#include "clipboard/PortableClipboardReader.h"

#include <QGuiApplication>
#include <QMimeData>

void PortableClipboardReader::read(QClipboard::Mode mode, Done done)
{
    // Without selection support, a Selection read counts as no text and mimeData() is not asked.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = mode == QClipboard::Selection && !clipboard->supportsSelection()
                                    ? nullptr
                                    : clipboard->mimeData(mode);
    // A picture alone is nothing to paste, not an empty text.
    if (!data || !data->hasText()) {
        done(std::nullopt);
        return;
    }
    done(data->text());
}

bool PortableClipboardReader::isPending() const { return false; }
