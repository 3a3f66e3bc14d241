// The pictures the program shows are the PNG pictures drawn from our SVG
// art at build time: they must show exactly what the SVG shows.
#include "artrender.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

const QString kResources = QStringLiteral(TAVREL_RESOURCES_DIR);

// The largest difference of one colour channel between two images of the
// same size, compared as premultiplied colours (a PNG stores them
// unpremultiplied, which may move a channel of a half-transparent pixel by
// one); -1 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            largest = std::max(
                {largest, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                 std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return largest;
}

TEST(Art, EveryPictureIsItsSvgDrawnAtEachScale) {
    const QStringList svgs = art::svgFilesInQrc(kResources + QStringLiteral("/tavrel.qrc"));
    ASSERT_GT(svgs.size(), 40);
    for (const QString& svg : svgs) {
        for (const qreal scale : art::kScales) {
            const QString resource = QStringLiteral(":/") + art::pictureName(svg, scale);
            const QImage expected = art::drawSvg(kResources + QLatin1Char('/') + svg, scale);
            ASSERT_FALSE(expected.isNull()) << svg.toStdString();
            EXPECT_LE(largestDifference(QImage(resource), expected), 1)
                << resource.toStdString() << " differs from " << svg.toStdString() << " at " << scale;
        }
    }
}

TEST(Art, APictureOfItsOwnSizeShowsTheSvgPixelForPixel) {
    // Title bar, splash logo, magnifier: shown at the size the SVG gives.
    for (const char* name : {"titlebar", "logo", "magnifier_orange"}) {
        const QString svg = kResources + QStringLiteral("/art/%1.svg").arg(QLatin1String(name));
        const QImage expected = art::drawSvg(svg, 1.0);
        Picture picture(QStringLiteral("p"), QStringLiteral(":/art/%1.png").arg(QLatin1String(name)),
                        nullptr);
        picture.resize(expected.size());
        QImage shown(expected.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        picture.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_LE(largestDifference(shown, expected), 1) << name;
    }
}

TEST(Art, TheVariantFittingTheScreenIsChosen) {
    const ArtPicture logo(QStringLiteral(":/art/logo.png")); // 52 x 50 at 1x
    ASSERT_FALSE(logo.isNull());
    const struct {
        QSize size;
        qreal ratio;
        int width;
    } cases[] = {
        {{52, 50}, 1.0, 52},  {{52, 50}, 1.5, 78}, {{52, 50}, 2.0, 104}, {{52, 50}, 1.25, 78},
        {{52, 50}, 3.0, 104}, {{26, 25}, 1.0, 52}, {{60, 58}, 1.0, 78},  {{26, 25}, 2.0, 52},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logo.forSize(c.size, c.ratio).width(), c.width) << c.size.width() << " at " << c.ratio;
    EXPECT_TRUE(ArtPicture(QStringLiteral(":/art/no-such-picture.png")).isNull());
}

TEST(Art, TheWindowsIconHoldsTheIconAtTheSizesWindowsAsksFor) {
    QImageReader reader(QStringLiteral(TAVREL_ICON_FILE), "ico");
    const QImage own = art::drawSvg(kResources + QStringLiteral("/art/app_icon.svg"), 1.0);
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_EQ(image.width(), image.height());
        sizes << image.width();
        if (image.width() == own.width()) {
            EXPECT_LE(largestDifference(image, own), 1);
        }
    }
    EXPECT_EQ(sizes, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

} // namespace
} // namespace tavrel
