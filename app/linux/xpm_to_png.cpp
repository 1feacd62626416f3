// Turns the program's XPM picture into the PNG that desktops show for it.
// Usage: xpm_to_png picture.xpm icon.png
#include <QImage>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
    return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
