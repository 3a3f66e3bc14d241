// svgpng SVG SIZE:PNG [SIZE:PNG ...]
// Draws the SVG into a square transparent PNG of SIZE pixels for each pair.
// Exit status 0 when every file was written, 2 otherwise.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // No window is opened; the offscreen platform spares the build a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: svgpng SVG SIZE:PNG [SIZE:PNG ...]\n");
        return 2;
    }
    QSvgRenderer svg(args.at(0));
    if (!svg.isValid()) {
        std::fprintf(stderr, "svgpng: cannot read %s\n", qPrintable(args.at(0)));
        return 2;
    }
    for (const QString& pair : args.mid(1)) {
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int size = colon > 0 ? pair.left(colon).toInt(&ok) : 0;
        if (!ok || size <= 0 || size > 4096) {
            std::fprintf(stderr, "svgpng: not SIZE:PNG: %s\n", qPrintable(pair));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        QSaveFile file(pair.mid(colon + 1));
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "svgpng: cannot write %s\n", qPrintable(pair.mid(colon + 1)));
            return 2;
        }
    }
    return 0;
}
