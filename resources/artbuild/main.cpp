// Draws the program's SVG art into PNG pictures at 1x, 1.5x and 2x, so that
// the program itself needs no SVG renderer (the Windows build has none), and
// the application icon into a Windows .ico.
//   artbuild QRC OUTDIR [ICON_SVG ICO_FILE]
// For every "art/NAME.svg" that the resource list QRC names, it writes
// OUTDIR/art/NAME.png, NAME@1.5x.png and NAME@2x.png.
#include "artrender.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool fail(const QString& message) {
    std::fprintf(stderr, "artbuild: %s\n", qUtf8Printable(message));
    return false;
}

bool writePictures(const QString& qrc, const QString& outDir) {
    const QStringList svgs = tavrel::art::svgFilesInQrc(qrc);
    if (svgs.isEmpty()) return fail(QStringLiteral("%1 names no SVG file").arg(qrc));
    const QDir sourceDir = QFileInfo(qrc).dir();
    for (const QString& svg : svgs) {
        for (const qreal scale : tavrel::art::kScales) {
            const QImage image = tavrel::art::drawSvg(sourceDir.filePath(svg), scale);
            if (image.isNull()) return fail(QStringLiteral("cannot draw %1").arg(svg));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            const QString out = QDir(outDir).filePath(tavrel::art::pictureName(svg, scale));
            if (!writeFile(out, png)) return fail(QStringLiteral("cannot write %1").arg(out));
        }
    }
    return true;
}

bool writeIcon(const QString& svg, const QString& ico) {
    const QImage own = tavrel::art::drawSvg(svg, 1.0);
    if (own.isNull() || own.width() != own.height())
        return fail(QStringLiteral("%1 is not a square picture").arg(svg));
    QList<QImage> images;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256})
        images << tavrel::art::drawSvg(svg, qreal(size) / own.width());
    if (!writeFile(ico, tavrel::art::iconFile(images)))
        return fail(QStringLiteral("cannot write %1").arg(ico));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are drawn into images: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2 && args.size() != 4) {
        std::fprintf(stderr, "usage: artbuild QRC OUTDIR [ICON_SVG ICO_FILE]\n");
        return 2;
    }
    if (!writePictures(args[0], args[1])) return 1;
    if (args.size() == 4 && !writeIcon(args[2], args[3])) return 1;
    return 0;
}
