// Makes the icons that desktops show for the program from its XPM picture: a PNG of each size an
// icon theme holds, and an SVG that draws the same pixels at any size.
// Usage: make_icons picture.xpm folder
// writes folder/<size>x<size>/apps/zettori.png and folder/scalable/apps/zettori.svg.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdlib>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// Smaller sizes are averaged down. Larger ones are first enlarged pixel by pixel to a whole
// multiple, so that edges stay sharp, and then averaged down to the size.
QImage scaledTo(const QImage& picture, int size) {
    if (size <= picture.width()) {
        return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int factor = (size + picture.width() - 1) / picture.width();
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// One rectangle for each run of equal pixels in a row; transparent pixels draw nothing.
QString svgOf(const QImage& picture) {
    QString svg;
    QTextStream out(&svg);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width() << "\" height=\""
        << picture.height() << "\" viewBox=\"0 0 " << picture.width() << ' ' << picture.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width();) {
            const QRgb pixel = picture.pixel(x, y);
            int end = x + 1;
            while (end < picture.width() && picture.pixel(end, y) == pixel) {
                ++end;
            }
            if (qAlpha(pixel) != 0) {
                out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(pixel).name() << "\"/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    return svg;
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1]), "XPM").convertToFormat(QImage::Format_ARGB32);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (picture.isNull()) {
        return EXIT_FAILURE;
    }
    for (const int size : kSizes) {
        const QString theme = QStringLiteral("%1x%1/apps").arg(size);
        if (!folder.mkpath(theme) ||
            !scaledTo(picture, size)
                 .save(folder.filePath(theme + QStringLiteral("/zettori.png")), "PNG")) {
            return EXIT_FAILURE;
        }
    }
    return folder.mkpath(QStringLiteral("scalable/apps")) &&
                   writeText(folder.filePath(QStringLiteral("scalable/apps/zettori.svg")),
                             svgOf(picture))
               ? EXIT_SUCCESS
               : EXIT_FAILURE;
}
