#pragma once

// What the Windows window tests share: the scale a window is drawn at, every
// text it shows, the glyphs of a text that no font can draw (Qt shows an empty
// box for each), and what of its layout is cut off at that scale.

#include "support/ScaleFactor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

// Empty when the window is drawn at the scale the test runs at: under Wine
// the tier gives it; on Windows itself the machine's own holds, whatever it is.
inline QString wrongScale(const QWidget *window)
{
    if (!qEnvironmentVariableIsSet("KRAPIK_WINE_SCALE")
        || qFuzzyCompare(window->devicePixelRatioF(), testScaleFactor()))
        return {};
    return QStringLiteral("drawn at %1, not at %2")
            .arg(window->devicePixelRatioF())
            .arg(testScaleFactor());
}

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

// Whether a field shows its whole text: the same pixels, as drawn at the
// window's scale, whichever end of the text the cursor is at (nothing scrolls).
inline bool showsWholeText(QLineEdit *field)
{
    const bool focused = field->hasFocus();
    field->clearFocus();
    const int cursor = field->cursorPosition();
    field->end(false);
    const QImage atEnd = field->grab().toImage();
    field->home(false);
    const QImage atHome = field->grab().toImage();
    field->setCursorPosition(cursor);
    if (focused)
        field->setFocus();
    return atEnd == atHome;
}

// What of a window's shown layout is cut off, each named: a control that
// reaches out of one of the panels it lies in (or of the window), a one-line
// label whose text is wider than the label, a button whose text and mark need
// more room than it has, a field that cannot show its whole text.
inline QStringList clippedParts(QWidget *window)
{
    QStringList clipped;
    auto nameOf = [](const QWidget *widget) {
        return widget->objectName().isEmpty()
                       ? QString::fromLatin1(widget->metaObject()->className())
                       : widget->objectName();
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow())
            continue;
        // A panel may reach past its parent where nothing of it shows there:
        // what counts is each control that has no shown controls of its own.
        const QList<QWidget *> children
                = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        const bool leaf = std::none_of(children.begin(), children.end(), [widget](QWidget *child) {
            return child->isVisibleTo(widget) && !child->isWindow();
        });
        for (QWidget *outer = widget->parentWidget(); leaf && outer;
             outer = outer->parentWidget()) {
            const QRect inOuter(widget->mapTo(outer, QPoint(0, 0)), widget->size());
            if (!outer->rect().contains(inOuter)) {
                clipped << QStringLiteral("%1 (%2,%3 %4x%5) reaches out of %6 (%7x%8)")
                                   .arg(nameOf(widget))
                                   .arg(inOuter.x())
                                   .arg(inOuter.y())
                                   .arg(inOuter.width())
                                   .arg(inOuter.height())
                                   .arg(nameOf(outer))
                                   .arg(outer->width())
                                   .arg(outer->height());
                break;
            }
            if (outer == window)
                break;
        }
        int needed = 0;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget);
            label && !label->wordWrap() && !label->text().contains(u'\n')) {
            text = label->text();
            needed = label->fontMetrics().horizontalAdvance(text);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = button->text();
            needed = button->sizeHint().width();
        } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            if (!showsWholeText(field))
                clipped << QStringLiteral("%1 cannot show \"%2\" whole")
                                   .arg(nameOf(widget), field->text());
        }
        if (!text.isEmpty() && needed > widget->width())
            clipped << QStringLiteral("%1 needs %2 px for \"%3\", has %4")
                               .arg(nameOf(widget))
                               .arg(needed)
                               .arg(text)
                               .arg(widget->width());
    }
    return clipped;
}
