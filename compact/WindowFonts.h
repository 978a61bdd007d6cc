#pragma once

#include <QFont>
#include <QStringList>

// Fonts of the two windows by their classic names, with metric-compatible
// free fallbacks; heights are character heights in pixels.
namespace krapik::compact::fonts {

inline QFont make(const QStringList &families, int height, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(height);
    font.setBold(bold);
    return font;
}

inline QFont sansSerif(int height, bool bold = false)
{
    return make({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                 QStringLiteral("DejaVu Sans")},
                height, bold);
}

inline QFont monospace(int height, bool bold = false)
{
    return make({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
                height, bold);
}

inline QFont serif(int height, bool bold = false)
{
    return make({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")},
                height, bold);
}

} // namespace krapik::compact::fonts
