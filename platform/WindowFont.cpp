/*
 * Gives a window a short list of font families, tried in order, at a fixed point size; other
 * traits, such as weight, stay as the window had them.
 */
#include "platform/WindowFont.h"

#include <array>

#include <QStringList>
#include <QWidget>

namespace platform {

namespace {
constexpr int kFontPoints = 8;
constexpr std::array<const char*, 3> kFontFamilies{"DejaVu Sans Condensed", "Liberation Sans", "Sans Serif"};
}  // namespace

void UseWindowFont(QWidget& window) {
    QFont font = window.font();
    QStringList families;
    for (const char* family : kFontFamilies) {
        families << QString::fromLatin1(family);
    }
    font.setFamilies(families);
    font.setPointSize(kFontPoints);
    window.setFont(font);
}

}  // namespace platform
