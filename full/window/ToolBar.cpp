/*
 * Builds the whole bar in the constructor at fixed pixel positions, with no layout. The pictures
 * go into ilToolBar first, because button() takes its icon from that list by index. Both helpers
 * make their widget a child of the bar, so Qt deletes it together with the bar.
 */
#include "window/ToolBar.h"

#include "window/GroupLook.h"

#include <QToolButton>

ToolBar::ToolBar(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("tbMain"));
    setGeometry(0, 0, 369, 24);

    // The order here sets the index passed to button(): paste.svg comes last, so btnPaste asks for
    // 7 although it stands second on the bar.
    for (const char *name : {"copy.svg", "select.svg", "loupe.svg", "about.svg", "control.svg",
                             "tag.svg", "help.svg", "paste.svg"})
        ilToolBar.append(krapik::look::icon(QString::fromLatin1(name)));

    // Each left edge is the previous one plus its width: btnCopy at 5 is 23 wide, so btnPaste
    // starts at 28 and Panel2 at 51.
    Panel1 = spacer(QStringLiteral("Panel1"), 0, 5);
    btnCopy = button(QStringLiteral("btnCopy"), 5, tr("Копировать код в буфер"), 0);
    btnPaste = button(QStringLiteral("btnPaste"), 28, tr("Вставить код из буфера"), 7);
    Panel2 = spacer(QStringLiteral("Panel2"), 51, 12);
    btnControl = button(QStringLiteral("btnControl"), 63, tr("Настройка цвета"), 4);
    btnSelect = button(QStringLiteral("btnSelect"), 86, tr("Выбор из палитры"), 1);
    btnLoupe = button(QStringLiteral("btnLoupe"), 109, tr("Лупа"), 2);
    Panel3 = spacer(QStringLiteral("Panel3"), 132, 185);
    btnHelp = button(QStringLiteral("btnHelp"), 317, tr("Справка"), 6);
    btnAbout = button(QStringLiteral("btnAbout"), 340, tr("О программе"), 3);
}

QToolButton *ToolBar::button(const QString &name, int left, const QString &hint, int picture)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setGeometry(left, 1, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // copying must see the field as it is being edited
    button->setToolTip(hint);
    // Shown without a caption: screen readers name it by its hint.
    button->setAccessibleName(hint);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(ilToolBar.at(picture));
    return button;
}

QWidget *ToolBar::spacer(const QString &name, int left, int width)
{
    auto *spacer = new QWidget(this);
    spacer->setObjectName(name);
    spacer->setGeometry(left, 1, width, 22);
    return spacer;
}
