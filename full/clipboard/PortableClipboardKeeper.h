#pragma once

#include "clipboard/ClipboardKeeperBackend.h"

#include <QMimeData>
#include <QObject>
#include <QPointer>

// The clipboard through QClipboard, which serves the text while the program
// runs: put at once, served until the clipboard is another program's.
class PortableClipboardKeeper : public QObject, public ClipboardKeeperBackend
{
public:
    void put(const QString &text, Settled settled, Released released) override;

protected:
    // Sets the text; whether the clipboard holds it now.
    bool setText(const QString &text);
    // Whether the clipboard still holds this program's text: QClipboard hands
    // out the data it was given while the platform names this program the
    // owner (on X11 the server is asked), and the data goes with the clipboard.
    bool ownsClipboard() const;
    // From now on: released, once, when the clipboard is ours no more.
    void watch(Released released);

private:
    QPointer<const QMimeData> m_data;
    bool m_watching = false;
};
