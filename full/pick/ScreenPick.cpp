#include "pick/ScreenPick.h"

#include "color/ColorValue.h"
#include "pick/FrozenPick.h"
#include "pick/LoupeDragKeys.h"
#include "screen/ScreenReader.h"
#include "pick/TabfColorPicker.h"

#include <QApplication>
#include <QKeyEvent>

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
    // Enter during a live drag does the release's work at once. The button is
    // still held; its release later finds the drag over.
    m_dragKeys = new LoupeDragKeys([this](int dx, int dy) { reader()->movePointerBy(dx, dy); },
                                   [this] {
                                       m_dragPickedByKey = true;
                                       pickLive();
                                   },
                                   this);

    // The reader still answers from the snapshot, on the picked pixel. The
    // covers go only after picked: its handlers still act in the turn of the
    // user's click or key with a cover holding the keyboard, which Wayland
    // asks of a program that sets the clipboard.
    connect(m_frozen, &FrozenPick::picked, this, [this] {
        const QColor color = krapik::ToQColor(m_sampler->ColorUnderCursor() & 0xFFFFFFu);
        emit picked(color);
        endFrozen();
    });
    connect(m_frozen, &FrozenPick::cancelled, this, [this] {
        endFrozen();
        emit cancelled();
    });
    connect(m_frozen, &FrozenPick::shown, this, [this] {
        requestEnded();
        m_sampler->setEnabled(true);
        emit frozenShown();
    });
    connect(m_frozen, &FrozenPick::colorPicked, this, [this](const QColor &color) {
        endFrozen();
        emit picked(color);
    });
    connect(m_frozen, &FrozenPick::failed, this, [this](FrozenPick::Failure why) {
        endFrozen();
        emit unavailable(failureMessage(why));
    });

    // Most answers come at once; a message only where the wait is felt.
    m_waiting.setSingleShot(true);
    m_waiting.setInterval(400);
    connect(&m_waiting, &QTimer::timeout, this, [this] {
        if (m_frozen->pending())
            emit waiting(tr("Ждём ответа рабочего стола… Esc — отмена."));
    });
    connect(m_frozen, &FrozenPick::zoomStepped, this, &ScreenPick::zoomStepped);
}

ScreenPick::~ScreenPick() { qApp->removeEventFilter(this); }

ScreenReader *ScreenPick::reader() const { return m_frozen->reader(); }

bool ScreenPick::liveScreen() { return !m_frozenOpen && m_frozen->liveScreen(); }

bool ScreenPick::startLive(QWidget *window)
{
    if (!liveScreen())
        return false;
    m_sampler->setEnabled(true);
    m_dragPickedByKey = false;
    m_dragKeys->start(window);
    return true;
}

bool ScreenPick::release()
{
    if (m_dragPickedByKey) {
        m_dragPickedByKey = false;
        return true;
    }
    // The loupe again while the desktop is asked withdraws the request.
    if (m_frozenOpen) {
        cancel();
        return true;
    }
    if (!m_sampler->Enabled() && !liveScreen())
        return false;
    pickLive();
    return true;
}

// One reading, after which the sampler and the keys stop.
void ScreenPick::pickLive()
{
    const QColor color = krapik::ToQColor(m_sampler->ColorUnderCursor());
    m_sampler->setEnabled(false);
    m_dragKeys->stop();
    emit livePicked(color);
}

void ScreenPick::startFrozen(int zoomLevel)
{
    // A click while a pick is open (or a request is pending) starts nothing.
    if (m_frozenOpen)
        return;
    m_frozenOpen = true;
    // While the desktop is asked, Escape anywhere in the program withdraws the request.
    qApp->installEventFilter(this);
    m_waiting.start();
    m_frozen->begin(zoomLevel);
}

void ScreenPick::cancel()
{
    if (m_frozenOpen)
        m_frozen->cancel();
}

QString ScreenPick::failureMessage(FrozenPick::Failure why)
{
    switch (why) {
    case FrozenPick::Failure::NoWay:
        break;
    case FrozenPick::Failure::NoAnswer:
        return tr("Рабочий стол не дал снимок экрана: вопрос остался без ответа. Щёлкните по лупе, "
                  "чтобы попробовать снова.");
    case FrozenPick::Failure::BadAnswer:
        return tr("Снимок экрана не удалось прочитать. Щёлкните по лупе, чтобы попробовать снова.");
    }
    return tr("Этот сеанс не даёт программам читать экран. Запустите программу в сеансе X11.");
}

bool ScreenPick::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_frozen->pending()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ScreenPick::requestEnded()
{
    qApp->removeEventFilter(this);
    m_waiting.stop();
}

void ScreenPick::setZoomLevel(int zoomLevel) { m_frozen->setZoomLevel(zoomLevel); }

void ScreenPick::endFrozen()
{
    requestEnded();
    m_sampler->setEnabled(false);
    m_frozen->finish();
    m_frozenOpen = false;
}
