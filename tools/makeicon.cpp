// Writes the program's icon, as the windows show it, to files for the
// desktop: a PNG, and an ICO (one PNG image inside) for the Windows resource.
//
//   pellmore_makeicon PNG_PATH ICO_PATH

#include <cstdio>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>

#include "ui/Logo.h"

namespace {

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

bool writeFile(const char* path, const QByteArray& bytes) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PNG_PATH ICO_PATH\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QIcon icon = pellmore::ui::programIcon();
    const QSize size = icon.availableSizes().value(0, QSize(32, 32));
    const QImage image = icon.pixmap(size).toImage();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "cannot encode the icon as PNG\n");
        return 1;
    }
    return writeFile(argv[1], png) && writeFile(argv[2], icoOf(png, size.width())) ? 0 : 1;
}
