// SPDX-License-Identifier: MIT
// The icon as the icon theme gets it: at each size, the logo's bars in
// palette colours on a transparent square.
#include <set>

#include <gtest/gtest.h>

#include "ui/Logo.h"

namespace pellmore::ui {
namespace {

TEST(ProgramIcon, DrawsOpaqueBarsOnATransparentSquareAtEverySize) {
    const std::set<QRgb> palette{qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 0, 0)};
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = programIconImage(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        ASSERT_TRUE(image.hasAlphaChannel());
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                ++opaque;
                EXPECT_EQ(qAlpha(pixel), 255) << x << "," << y;
                EXPECT_TRUE(palette.count(pixel | 0xff000000u)) << x << "," << y;
            }
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the background shows through";
        EXPECT_GT(opaque, size * size / 8);
        EXPECT_LT(opaque, size * size / 2);
    }
}

}  // namespace
}  // namespace pellmore::ui
