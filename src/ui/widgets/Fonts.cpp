// SPDX-License-Identifier: MIT
// The program's fonts, their stand-ins and shrinking a caption to fit.
#include "ui/widgets/Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace pellmore::ui::widgets {

// Fitting works by measuring and shrinking: captionFits judges a widget by its current font and
// size, shrinkToFit lowers the font until that test passes or a floor is reached, and fitTogether
// does this for each caption, then levels them. Text and geometry must be set beforehand, because
// both are measured at the call.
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

namespace {

bool captionFits(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!label->wordWrap())
            return label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height();
        const QFontMetrics metrics(label->font());
        // Lines break between words, so one word wider than the label would be cut even where the
        // height suffices.
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > label->width())
                return false;
        return label->heightForWidth(label->width()) <= label->height();
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
        // The indicator, the spacing and the caption without its "&".
        const QStyle* style = option->style();
        const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
        const QString caption = QString(option->text()).remove(QLatin1Char('&'));
        return indicator + QFontMetrics(option->font()).horizontalAdvance(caption) <= option->width();
    }
    // Other kinds of widget count as fitting, so shrinkToFit leaves their font alone.
    return true;
}

}  // namespace

void shrinkToFit(QWidget* widget) {
    constexpr double kStep = 0.25, kSmallest = 6;
    QFont font = widget->font();
    // The next size is tested before it is taken: 8.25 can go down nine steps to 6, where a
    // caption stays even if still too wide.
    while (!captionFits(widget) && font.pointSizeF() - kStep >= kSmallest) {
        font.setPointSizeF(font.pointSizeF() - kStep);
        widget->setFont(font);
    }
}

void fitTogether(std::span<QWidget* const> captions, double pointSize) {
    double size = pointSize;
    for (QWidget* caption : captions) {
        QFont font = caption->font();
        // Starting afresh from pointSize lets a caption shrunk by an earlier call grow again.
        font.setPointSizeF(pointSize);
        caption->setFont(font);
        shrinkToFit(caption);
        size = qMin(size, caption->font().pointSizeF());
    }
    // The smallest size is known only after the first pass: results of 8.25, 7.5 and 8 set all
    // three to 7.5.
    for (QWidget* caption : captions) {
        QFont font = caption->font();
        font.setPointSizeF(size);
        caption->setFont(font);
    }
}

}  // namespace pellmore::ui::widgets
