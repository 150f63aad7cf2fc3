#include "platform/qt/Fonts.h"

namespace pellmore::platform::qt {

void registerFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Brush Script MT"), QStringLiteral("Dancing Script"));
}

QFont sansSerif(double pointSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace pellmore::platform::qt
