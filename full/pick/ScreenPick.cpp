#include "pick/ScreenPick.h"

#include "color/ColorValue.h"
#include "pick/FrozenPick.h"
#include "pick/ScreenReader.h"
#include "pick/TabfColorPicker.h"

ScreenPick::ScreenPick(ScreenReader *live, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("screenPick"));
    // The loupe and the sampler read through the frozen pick, which answers
    // from a snapshot while one is held and passes to the live screen otherwise.
    m_frozen = new FrozenPick(live ? live : &ScreenReader::system(), this);
    m_frozen->setObjectName(QStringLiteral("frozenPick"));
    m_sampler = new TabfColorPicker(m_frozen->reader(), this);
    m_sampler->setObjectName(QStringLiteral("cp"));
    m_sampler->setEnabled(false);

    // The reader still answers from the snapshot, on the picked pixel.
    connect(m_frozen, &FrozenPick::picked, this, [this] {
        const QColor color = krapik::ToQColor(m_sampler->ColorUnderCursor() & 0xFFFFFFu);
        endFrozen();
        emit picked(color);
    });
    connect(m_frozen, &FrozenPick::cancelled, this, [this] {
        endFrozen();
        emit cancelled();
    });
    connect(m_frozen, &FrozenPick::zoomStepped, this, &ScreenPick::zoomStepped);
}

ScreenPick::~ScreenPick() = default;

ScreenReader *ScreenPick::reader() const
{
    return m_frozen->reader();
}

bool ScreenPick::liveScreen()
{
    return !m_frozenOpen && m_frozen->liveScreen();
}

bool ScreenPick::startLive()
{
    if (!liveScreen())
        return false;
    m_sampler->setEnabled(true);
    return true;
}

void ScreenPick::startFrozen(int zoomLevel)
{
    // A click while a pick is open (or a request is pending) starts nothing.
    if (m_frozenOpen)
        return;
    m_frozenOpen = true;
    const ScreenPath path = m_frozen->begin(zoomLevel);
    switch (path) {
    case ScreenPath::None:
        m_frozenOpen = false;
        emit unavailable(tr("Этот сеанс не даёт программам читать экран. Запустите программу в сеансе X11."));
        return;
    case ScreenPath::PortalPickColor: {
        m_frozenOpen = false;
        // The desktop's picker took the colour, or the user cancelled it.
        const QColor color = m_frozen->pickedColor();
        if (color.isValid())
            emit picked(color);
        else
            emit cancelled();
        return;
    }
    default:
        m_sampler->setEnabled(true);
        emit frozenShown();
        return;
    }
}

void ScreenPick::stop()
{
    m_sampler->setEnabled(false);
    if (m_frozenOpen)
        endFrozen();
}

void ScreenPick::setZoomLevel(int zoomLevel)
{
    m_frozen->setZoomLevel(zoomLevel);
}

void ScreenPick::endFrozen()
{
    m_sampler->setEnabled(false);
    m_frozen->finish();
    m_frozenOpen = false;
}
