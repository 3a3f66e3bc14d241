#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

namespace tavrel {

// One of our pictures. The build draws each SVG of resources/art into PNG
// pictures at 1x, 1.5x and 2x (":/art/NAME.png", "NAME@1.5x.png",
// "NAME@2x.png"); the program shows those, so it needs no SVG renderer.
class ArtPicture {
  public:
    ArtPicture() = default;
    // resource: the 1x picture, e.g. ":/art/logo.png".
    explicit ArtPicture(const QString& resource);

    bool isNull() const { return m_variants.isEmpty(); }
    // The variant that best fills size (device-independent pixels) on a
    // screen of the given scale: the smallest one at least that large in
    // device pixels, else the largest. Drawn into a rectangle of that size,
    // a variant of exactly the right size is copied pixel for pixel.
    QPixmap forSize(const QSize& size, qreal devicePixelRatio) const;
    // Draws the picture stretched into target, with the variant that fits
    // the painter's device.
    void draw(QPainter& painter, const QRect& target) const;

  private:
    QList<QPixmap> m_variants; // smallest first
};

// The picture's variants as an icon (Qt picks the one for the size asked).
QIcon artIcon(const QString& resource);

// The resource names of a picture's variants, 1x first.
QStringList artVariants(const QString& resource);

} // namespace tavrel
