// SPDX-License-Identifier: MIT
#include "platform/qt/QtPrintSurface.h"

#include <algorithm>

#include <QAccessible>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "platform/qt/ReadOnlyTextAccessible.h"
#include "platform/qt/Twips.h"

namespace pellmore::platform::qt {

namespace {

// The surface as a screen reader sees it: a static text whose text is the
// printed lines and whose name is the latest part of them.
class PrintSurfaceAccessible : public ReadOnlyTextAccessible {
public:
    explicit PrintSurfaceAccessible(QtPrintSurface* surface)
        : ReadOnlyTextAccessible(surface, QAccessible::StaticText), surface_(surface) {}

    // Only the name is answered here; the other kinds of text go to Qt's widget default.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return surface_ ? surface_->latestPart() : QString();
        return QAccessibleWidget::text(kind);
    }
    QString shownText() const override { return surface_ ? surface_->printedText() : QString(); }

private:
    // Turns null if the surface is destroyed while a screen reader still holds this interface;
    // both texts are then empty.
    QPointer<QtPrintSurface> surface_;
};

// Qt offers this factory other objects too; returning null leaves them to the other factories.
QAccessibleInterface* accessibleSurface(const QString&, QObject* object) {
    if (auto* surface = dynamic_cast<QtPrintSurface*>(object))
        return new PrintSurfaceAccessible(surface);
    return nullptr;
}

}  // namespace

QtPrintSurface::QtPrintSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("printSurface"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt no longer erases the background, so paintEvent must cover every pixel; fitImage keeps the
    // image at least as large as the widget for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(parent->rect());
    // The surface is not in a layout, so it follows its parent's size by watching the parent's
    // resize events.
    parent->installEventFilter(this);
    // The static's initialiser runs once, so the factory is installed with the first surface and
    // not again for later ones.
    static const bool accessible = (QAccessible::installFactory(accessibleSurface), true);
    (void)accessible;
    // Room for the whole screen, so that enlarging the window shows what was
    // printed beyond its first edges; a larger window grows the image.
    fitImage(screen()->geometry().size().expandedTo(parent->size()));
}

void QtPrintSurface::fitImage(QSize size) {
    const qreal ratio = devicePixelRatioF();
    // The image counts device pixels and size logical ones: at ratio 2, a width of 800 needs 1600.
    // The image never shrinks.
    if (!image_.isNull() && image_.width() >= size.width() * ratio && image_.height() >= size.height() * ratio)
        return;
    // Each side keeps the larger extent: an image of 1000 x 700 asked for 800 x 900 becomes 1000 x
    // 900, so nothing printed is cut off.
    QImage grown(size.expandedTo(image_.deviceIndependentSize().toSize()) * ratio, QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it is filled before the old picture is copied in.
    grown.fill(parentWidget()->palette().color(QPalette::Window));
    if (!image_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

bool QtPrintSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The image grows first, so that the enlarged widget has pixels to paint from.
        fitImage(parentWidget()->size());
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void QtPrintSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    // The target is in logical pixels, the source in device pixels: at ratio 2, the area at (10,
    // 20) reads from (20, 40).
    painter.drawImage(area, image_,
                      QRectF(area.topLeft() * image_.devicePixelRatio(), area.size() * image_.devicePixelRatio()));
}

void QtPrintSurface::clear() {
    image_.fill(parentWidget()->palette().color(QPalette::Window));
    currentX_ = 0;
    currentY_ = 0;
    text_.clear();
    partStart_ = 0;
    // The name is the latest part, now empty; the event goes out after the text is reset, so a
    // reader that asks back gets the new state.
    QAccessibleEvent cleared(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&cleared);
    update();
}

float QtPrintSurface::textHeight(const std::string& text) const {
    // Line breaks plus one, so an empty text counts as one line. With a font 16 pixels high at 96
    // DPI, "a\nb" gives 32 pixels, or 480 twips.
    const auto lines = std::max<qsizetype>(1, std::count(text.begin(), text.end(), '\n') + 1);
    const int pixels = QFontMetrics(parentWidget()->font()).height() * static_cast<int>(lines);
    return static_cast<float>(pixelsToTwips(pixels, logicalDpi()));
}

void QtPrintSurface::printLine(const std::vector<std::string>& items) {
    const QFont font = parentWidget()->font();
    const QFontMetricsF metrics(font);
    const double dpi = logicalDpi();
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(parentWidget()->palette().color(QPalette::WindowText));
    // drawText places the baseline, while currentY_ is the top of the line, hence the ascent.
    QPointF pen(twipsToPixels(currentX_, dpi), twipsToPixels(currentY_, dpi) + metrics.ascent());
    QString line;
    for (const std::string& item : items) {
        const QString text = QString::fromStdString(item);
        painter.drawText(pen, text);
        // Items follow one another with no gap; a caller that wants a space puts it in the text.
        pen.rx() += metrics.horizontalAdvance(text);
        line += text;
    }
    line += QLatin1Char('\n');
    // Takes the insert position from the text's length before the line is appended, but is sent
    // only after.
    QAccessibleTextInsertEvent printed(this, static_cast<int>(text_.size()), line);
    text_ += line;
    QAccessible::updateAccessibility(&printed);
    // The next line starts at the left edge unless the caller sets x again.
    currentX_ = 0;
    currentY_ += textHeight("H");
    update();
}

}  // namespace pellmore::platform::qt
