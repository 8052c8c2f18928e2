// Renders the program's SVG icon as a square PNG of one size, for the icon theme folders.
//   render_icon ICON.svg SIZE OUT.png
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: render_icon ICON.svg SIZE OUT.png\n";
        return 2;
    }
    const int size = args[2].toInt();
    QImageReader reader(args[1]);
    reader.setScaledSize(QSize(size, size));
    const QImage icon = reader.read();
    if (icon.isNull()) {
        // Without Qt's SVG image plugin (package libqt6svg6) no SVG can be read.
        QTextStream(stderr) << "render_icon: " << args[1] << ": " << reader.errorString() << '\n';
        return 1;
    }
    QDir().mkpath(QFileInfo(args[3]).path());
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(args[3], "PNG")) {
        QTextStream(stderr) << "render_icon: cannot write " << args[3] << '\n';
        return 1;
    }
    return 0;
}
