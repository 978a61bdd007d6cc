#include "clipboard/PortableClipboardReader.h"

#include <QGuiApplication>

void PortableClipboardReader::read(QClipboard::Mode mode, Done done)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection()) {
        done(QString());
        return;
    }
    done(clipboard->text(mode));
}

bool PortableClipboardReader::isPending() const { return false; }
