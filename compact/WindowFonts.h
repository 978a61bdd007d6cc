#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// Fonts of the two windows by their classic names, with metric-compatible
// free fallbacks; heights are character heights in pixels.
namespace krapik::compact::fonts {

// Qt tries a font's first family on its own and, where that one is missing,
// has fontconfig sort every installed font into a fallback list before it
// tries the next family named: a third of a millisecond for each font. So
// the first family that is installed leads; the classic names still lead
// wherever they are installed.
inline QStringList installedFirst(QStringList families)
{
    static const QStringList installed = QFontDatabase::families();
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (installed.contains(families.at(i), Qt::CaseInsensitive)) {
            families.move(i, 0);
            break;
        }
    }
    return families;
}

inline QFont make(const QStringList &families, int height, bool bold = false)
{
    QFont font;
    font.setFamilies(installedFirst(families));
    font.setPixelSize(height);
    font.setBold(bold);
    return font;
}

inline QFont sansSerif(int height, bool bold = false)
{
    return make({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
                height, bold);
}

inline QFont monospace(int height, bool bold = false)
{
    return make({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                 QStringLiteral("DejaVu Sans Mono")},
                height, bold);
}

inline QFont serif(int height, bool bold = false)
{
    return make({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                 QStringLiteral("DejaVu Serif")},
                height, bold);
}

} // namespace krapik::compact::fonts
