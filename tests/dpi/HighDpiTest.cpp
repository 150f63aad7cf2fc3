// SPDX-License-Identifier: MIT
// The main window's captions at a given logical DPI with no high-DPI
// scaling, on Qt's offscreen platform configured for it (--dpi=N, 96 when
// not given). The stand-in faces need more room than the layout gives, so
// some captions are drawn smaller; each must still show whole, and captions
// of one kind share one size, no smaller than the tightest of them needs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include "support/FakeServices.h"
#include "ui/fmMain.h"
#include "ui/widgets/Fonts.h"

namespace pellmore::ui {
namespace {

int requestedDpi = 96;

// True when the caption shows whole in the control's box in the given font,
// measured here with none of the program's fitting code.
bool showsWhole(const QWidget* w, const QFont& font) {
    const QFontMetrics metrics(font);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, label->width(), 100000),
                                 Qt::TextWordWrap | static_cast<int>(label->alignment()), label->text());
        return needed.width() <= label->width() && needed.height() <= label->height();
    }
    const auto* option = qobject_cast<const QRadioButton*>(w);
    const QStyle* style = option->style();
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    return indicator + metrics.horizontalAdvance(QString(option->text()).remove(QLatin1Char('&'))) <= option->width();
}

// The largest size, in quarter points from 8.25 down, at which the caption
// shows whole in its box.
double largestWholeSize(const QWidget* w) {
    QFont font = w->font();
    double size = 8.25;
    for (; size > 6; size -= 0.25) {
        font.setPointSizeF(size);
        if (showsWhole(w, font))
            break;
    }
    return size;
}

// The 8.25-point labels and every option button, which the program fits.
std::vector<QWidget*> smallCaptions(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) && w->objectName() != QLatin1String("Label5")) || qobject_cast<QRadioButton*>(w))
            found.push_back(w);
    return found;
}

TEST(Captions, ShowWholeInOneSizeWithTheRangePromptSet) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), requestedDpi);
    fakes::FakeServices services;
    std::string million;
    for (int i = 0; i < 1000000; ++i)
        million += "7\n";
    services.addDataFile(million);
    auto* window = new fmMain(services);
    window->Form_Load();
    window->show();

    auto* prompt = window->findChild<QLabel*>(QStringLiteral("lblMaxInteger"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "Enter a number between 1 and 1000000");
    const std::vector<QWidget*> captions = smallCaptions(window);
    ASSERT_EQ(captions.size(), 6u + 8u);
    // One size for all, the largest at which every caption shows whole: the
    // size of the caption that needs the smallest.
    double narrowestFit = 8.25;
    for (const QWidget* w : captions)
        narrowestFit = std::min(narrowestFit, largestWholeSize(w));
    for (QWidget* w : captions) {
        const QString caption = w->property("text").toString();
        EXPECT_TRUE(showsWhole(w, w->font())) << qPrintable(caption) << " at " << w->font().pointSizeF() << " pt";
        EXPECT_EQ(w->font().pointSizeF(), narrowestFit) << qPrintable(caption);
    }
    delete window;
}

}  // namespace
}  // namespace pellmore::ui

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--dpi=", 6) == 0)
            pellmore::ui::requestedDpi = std::atoi(argv[i] + 6);
    // A screen of that DPI, in a configuration file of the offscreen platform.
    const QString config = QDir::temp().filePath(QStringLiteral("pellmore-dpi-%1-%2.json")
                                                     .arg(pellmore::ui::requestedDpi)
                                                     .arg(QCoreApplication::applicationPid()));
    if (std::FILE* file = std::fopen(qPrintable(config), "w")) {
        std::fprintf(file,
                     R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1440, )"
                     R"("logicalDpi": %d, "logicalBaseDpi": 96, "dpr": 1}]})",
                     pellmore::ui::requestedDpi);
        std::fclose(file);
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    pellmore::ui::widgets::registerFontSubstitutes();
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    QFile::remove(config);
    return rc;
}
