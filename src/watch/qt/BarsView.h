// SPDX-License-Identifier: MIT
// The picture of one watched run: a bar per value, its height the value,
// the current comparison and write in colours of their own, what the
// routine works on, and its named pointers (i, j, the minimum, the pivot)
// under the bars at a size of their own; at small N each bar's value.
#pragma once

#include <QWidget>
#include <cstdint>

class QPainter;

namespace pellmore::watch {

class Player;

namespace qt {

// Draws player's run into where, as a BarsView shows it, for the screen or
// a handout: font for the texts, scale for the marks' sizes in pixels.
void drawRun(QPainter& painter, const Player& player, const QRect& where, const QFont& font, double scale);
// The same with the value range the bars span, 0 included.
void drawRun(QPainter& painter, const Player& player, const QRect& where, const QFont& font, double scale, int32_t low,
             int32_t high);

class BarsView : public QWidget {
    Q_OBJECT
public:
    explicit BarsView(QWidget* parent = nullptr);

    // Shows player, which must outlive the view or be replaced first.
    void setPlayer(const Player* player);
    // Scales the texts and marks, not the bars, which fill the view anyway.
    void setZoom(double zoom);

    // The colours, distinct from each other and from the bars in greyscale
    // too (luminance about 20 %, 55 % and 70 %).
    static QColor barColour();
    static QColor comparedColour();
    static QColor writtenColour();
    // The band under the bars, and the marker and line of a held value.
    static QColor bandColour();
    static QColor heldColour();

    QSize sizeHint() const override { return {640, 160}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Player* player_ = nullptr;
    int32_t low_ = 0, high_ = 1;  // the value range the bars span, 0 included
    double zoom_ = 1;
};

}  // namespace qt
}  // namespace pellmore::watch
