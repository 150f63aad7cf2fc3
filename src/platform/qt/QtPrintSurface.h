// SPDX-License-Identifier: MIT
// A window's drawing surface on Qt: a child widget that covers its parent's
// client area and prints into a backing image, so the text stays on screen
// when the window is covered, minimised or resized. Positions are twips.
// What it printed is also kept as text, which it offers to screen readers
// through Qt's accessibility interface as a static text: its text is all of
// it, its name what was printed since the latest part began, which a screen
// reader reads when the window comes to the front.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/Controls.h"

namespace pellmore::platform::qt {

class QtPrintSurface : public QWidget, public PrintSurface {
public:
    // Covers the whole client area of parent, beneath the controls created
    // after it, and prints in parent's font and text colour.
    explicit QtPrintSurface(QWidget* parent);

    void clear() override;
    float currentX() const override { return currentX_; }
    float currentY() const override { return currentY_; }
    void setCurrentX(float x) override { currentX_ = x; }
    void setCurrentY(float y) override { currentY_ = y; }
    float textHeight(const std::string& text) const override;
    void printLine(const std::vector<std::string>& items) override;

    // What has been printed, as shown.
    const QImage& image() const { return image_; }
    // What has been printed, as text: one line per printed line, each ended
    // by a line break.
    const QString& printedText() const { return text_; }
    // The lines printed from now on are the latest part; clear() begins one.
    void beginPart() { partStart_ = text_.size(); }
    QString latestPart() const { return text_.mid(partStart_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitImage(QSize size);

    QImage image_;
    QString text_;
    qsizetype partStart_ = 0;
    float currentX_ = 0, currentY_ = 0;
};

}  // namespace pellmore::platform::qt
