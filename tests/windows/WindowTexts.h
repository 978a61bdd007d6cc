#pragma once

// What the Windows text tests share: every text a window shows, and the
// glyphs of a text that no font can draw (Qt shows an empty box for each).

#include <QAbstractButton>
#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

struct ShownText
{
    QString where; // the widget's objectName and what text of it
    QString text;
    QFont font;
};

// Texts of the widget and all its children, with the font each is drawn in.
inline QList<ShownText> shownTexts(const QWidget *window)
{
    QList<ShownText> texts;
    QList<const QWidget *> widgets{window};
    for (const QWidget *child : window->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *widget : widgets) {
        const QString name = widget->objectName();
        auto add = [&](const QString &what, const QString &text, const QFont &font) {
            if (!text.trimmed().isEmpty())
                texts.append({name + u' ' + what, text, font});
        };
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            add(QStringLiteral("text"), label->text(), label->font());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(QStringLiteral("text"), button->text(), button->font());
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            add(QStringLiteral("text"), edit->text(), edit->font());
            add(QStringLiteral("placeholder"), edit->placeholderText(), edit->font());
        }
        if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
            add(QStringLiteral("text"), edit->toPlainText(), edit->font());
        if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
            add(QStringLiteral("text"), edit->toPlainText(), edit->font());
        add(QStringLiteral("hint"), widget->toolTip(), QToolTip::font());
    }
    return texts;
}

// How many glyphs of the text, laid out in the font with Qt's fallbacks, are
// the empty box (glyph 0) of the font that had to draw them.
inline int missingGlyphs(const QString &text, const QFont &font)
{
    QString plain = text;
    plain.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(plain, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) { }
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            missing += glyph == 0 ? 1 : 0;
    return missing;
}

inline bool hasCyrillic(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}
