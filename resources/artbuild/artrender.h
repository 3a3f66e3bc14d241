#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel::art {

// The scales at which every picture is drawn: 1x for 96-dpi screens, 1.5x
// and 2x for the common high-DPI settings (144 and 192 dpi).
inline constexpr qreal kScales[] = {1.0, 1.5, 2.0};

// The SVG files ("art/….svg") that a Qt resource list names, in its order.
QStringList svgFilesInQrc(const QString& qrcPath);

// The resource name of the picture drawn from svgName at scale:
// "art/logo.svg" → "art/logo.png", "art/logo@1.5x.png", "art/logo@2x.png".
QString pictureName(const QString& svgName, qreal scale);

// svgPath drawn at its own size times scale (rounded) onto a transparent
// image; a null image when the file is not a usable SVG.
QImage drawSvg(const QString& svgPath, qreal scale);

// A Windows icon file holding the given square images: small ones as
// 32-bit bitmaps, 256 pixels and above as PNG, as Windows expects.
QByteArray iconFile(const QList<QImage>& images);

} // namespace tavrel::art
