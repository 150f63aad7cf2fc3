// SPDX-License-Identifier: MIT
// Writes the program's icon, as the windows show it, to files for the
// desktop: one PNG per size for the hicolor icon theme, and an ICO (the
// 32-pixel PNG inside) for the Windows resource.
//
//   pellmore_makeicon ICON_NAME THEME_DIR ICO_PATH SIZE...
//
// writes THEME_DIR/<size>x<size>/apps/ICON_NAME.png for each SIZE.

#include <cstdio>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "ui/Logo.h"

namespace {

constexpr int kIcoSize = 32;

// Little-endian fields of the ICO header.
void put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void put32(QByteArray& out, qint64 value) {
    put16(out, static_cast<int>(value & 0xffff));
    put16(out, static_cast<int>((value >> 16) & 0xffff));
}

// An ICO file that holds one PNG-encoded image.
QByteArray icoOf(const QByteArray& png, int size) {
    QByteArray out;
    put16(out, 0);  // reserved
    put16(out, 1);  // type: icon
    put16(out, 1);  // one image
    out.append(static_cast<char>(size));
    out.append(static_cast<char>(size));
    out.append('\0');  // no palette
    out.append('\0');  // reserved
    put16(out, 1);     // colour planes
    put16(out, 32);    // bits per pixel
    put32(out, png.size());
    put32(out, 6 + 16);  // the image follows this header
    return out + png;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        png.clear();
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON_NAME THEME_DIR ICO_PATH SIZE...\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString theme = QString::fromLocal8Bit(argv[2]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        const QByteArray png = pngOf(pellmore::ui::programIconImage(size));
        if (png.isEmpty() || !QDir().mkpath(folder) || !writeFile(folder + QLatin1Char('/') + name + ".png", png)) {
            std::fprintf(stderr, "cannot write the %d-pixel icon\n", size);
            return 1;
        }
    }
    const QByteArray png = pngOf(pellmore::ui::programIconImage(kIcoSize));
    return writeFile(QString::fromLocal8Bit(argv[3]), icoOf(png, kIcoSize)) ? 0 : 1;
}
