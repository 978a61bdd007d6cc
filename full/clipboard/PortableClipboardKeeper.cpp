/*
 * Puts text on the clipboard through Qt, checks at once that it is held there, and reports its
 * loss later. Put calls setText, which remembers the data object that ownsClipboard compares
 * against whenever the clipboard changes.
 */
#include "clipboard/PortableClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>

void PortableClipboardKeeper::put(const QString &text, Settled settled, Released released)
{
    if (!setText(text)) {
        settled(ClipboardLasting::NotPut);
        return;
    }
    watch(std::move(released));
    settled(ClipboardLasting::Served);
}

bool PortableClipboardKeeper::setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    m_data = clipboard->mimeData();
    return m_data && m_data->text() == text;
}

bool PortableClipboardKeeper::ownsClipboard() const
{
    // The guarded pointer becomes null when the data object is deleted, so a stale address is
    // never compared.
    return m_data && QGuiApplication::clipboard()->mimeData() == m_data;
}

void PortableClipboardKeeper::watch(Released released)
{
    // A single connection serves the whole object, so a later call keeps the first call's
    // callback.
    if (m_watching)
        return;
    m_watching = true;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this, released = std::move(released), done = false](QClipboard::Mode mode) mutable {
                if (done || mode != QClipboard::Clipboard || ownsClipboard())
                    return;
                done = true;
                released();
            });
}
