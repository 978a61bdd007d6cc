/*
 * Sets the text through Qt, then asks the X server whether a clipboard manager is present, which
 * decides how long the program must stay. With a manager, put reports Kept and sets no watch;
 * without one, it starts the watch and reports Served. The queries use a connection borrowed from
 * Qt, so this class does not close it.
 */
#include "clipboard/X11ClipboardKeeper.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

std::unique_ptr<X11ClipboardKeeper> X11ClipboardKeeper::connect()
{
    const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::unique_ptr<X11ClipboardKeeper>(new X11ClipboardKeeper(x11->connection()));
}

X11ClipboardKeeper::X11ClipboardKeeper(xcb_connection_t *connection)
    : m_connection(connection)
{ }

bool X11ClipboardKeeper::clipboardManagerRuns() const
{
    static const char name[] = "CLIPBOARD_MANAGER";
    // The 0 lets the server create an unknown atom, so a missing manager shows up as an atom
    // without an owner.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
            nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, atom->atom), nullptr);
    std::free(atom);
    const bool runs = owner && owner->owner != XCB_NONE;
    // The caller frees xcb replies; free also accepts the null of a failed query.
    std::free(owner);
    return runs;
}

void X11ClipboardKeeper::put(const QString &text, Settled settled, Released released)
{
    if (!setText(text)) {
        settled(ClipboardLasting::NotPut);
        return;
    }
    if (clipboardManagerRuns()) {
        settled(ClipboardLasting::Kept);
        return;
    }
    watch(std::move(released));
    settled(ClipboardLasting::Served);
}
