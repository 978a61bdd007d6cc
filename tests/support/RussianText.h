#pragma once

// Qt's own texts are Russian once the program has loaded its translations.
#include <QAction>
#include <QChar>
#include <QMenu>
#include <QString>
#include <QStringList>

// The entries of a menu whose text, without its mnemonic and shortcut, is not
// Russian (Cyrillic letters and no Latin ones), joined by ", "; empty when all are.
inline QString notRussian(const QMenu *menu)
{
    QStringList wrong;
    const auto actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString text
                = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        bool cyrillic = false;
        bool latin = false;
        for (const QChar c : text) {
            cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
            latin = latin || c.script() == QChar::Script_Latin;
        }
        if (!cyrillic || latin)
            wrong << text;
    }
    return wrong.join(QStringLiteral(", "));
}
