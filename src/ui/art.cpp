#include "ui/art.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace tavrel {

QStringList artVariants(const QString& resource) {
    QString base = resource;
    if (base.endsWith(QLatin1String(".png"))) base.chop(4);
    return {base + QStringLiteral(".png"), base + QStringLiteral("@1.5x.png"),
            base + QStringLiteral("@2x.png")};
}

ArtPicture::ArtPicture(const QString& resource) {
    for (const QString& name : artVariants(resource)) {
        QPixmap pixmap(name);
        if (!pixmap.isNull()) m_variants << pixmap;
    }
    std::sort(m_variants.begin(), m_variants.end(),
              [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
}

QPixmap ArtPicture::forSize(const QSize& size, qreal devicePixelRatio) const {
    if (m_variants.isEmpty()) return {};
    const int wanted = qRound(size.width() * devicePixelRatio);
    QPixmap best = m_variants.last();
    for (const QPixmap& variant : m_variants) {
        if (variant.width() >= wanted) {
            best = variant;
            break;
        }
    }
    return best;
}

void ArtPicture::draw(QPainter& painter, const QRect& target) const {
    if (isNull()) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, forSize(target.size(), ratio));
    painter.restore();
}

QIcon artIcon(const QString& resource) {
    QIcon icon;
    for (const QString& name : artVariants(resource))
        icon.addFile(name);
    return icon;
}

} // namespace tavrel
