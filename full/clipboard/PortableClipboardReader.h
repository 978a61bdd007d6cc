#pragma once

#include "clipboard/ClipboardBackend.h"

// The clipboard through QClipboard, where no owner can keep the read waiting:
// the text is handed over at once.
class PortableClipboardReader final : public ClipboardBackend
{
public:
    void read(QClipboard::Mode mode, Done done) override;
    bool isPending() const override;
};
