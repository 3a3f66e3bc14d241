#include "core/lookup/pathext.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(GetExtension, TakesTheTextAfterTheLastDotOfTheLastComponent) {
    const struct {
        QString path;
        QString extension;
    } cases[] = {
        {QStringLiteral("C:\\Docs\\report.DOC"), QStringLiteral("DOC")},
        {QStringLiteral("C:\\my.folder\\readme"), QString()},
        {QStringLiteral("C:\\a.b\\c.txt"), QStringLiteral("txt")},
        {QStringLiteral("C:\\dir\\a.b.txt"), QStringLiteral("txt")},
        {QStringLiteral("C:\\data\\archive.tar.gz"), QStringLiteral("gz")},
        {QStringLiteral("C:\\dir\\name."), QString()},
        {QStringLiteral("a.txt"), QStringLiteral("txt")},
        {QStringLiteral("noext"), QString()},
        {QString(), QString()},
        {QStringLiteral("/home/u/my.folder/readme"), QString()},
        {QStringLiteral("/home/u/photos/IMG_1.JPG"), QStringLiteral("JPG")},
        {QStringLiteral("/home/u/.bashrc"), QStringLiteral("bashrc")},
        {QStringLiteral("C:\\文档\\说明.文本"), QStringLiteral("文本")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetExtension(c.path), c.extension) << c.path.toStdString();
}

TEST(Getwenjianming, TakesTheLastComponent) {
    EXPECT_EQ(Getwenjianming(QStringLiteral("C:\\data\\report.txt")), QStringLiteral("report.txt"));
    EXPECT_EQ(Getwenjianming(QStringLiteral("/tmp/a.b/c")), QStringLiteral("c"));
    EXPECT_EQ(Getwenjianming(QStringLiteral("report.txt")), QString());
    EXPECT_EQ(Getwenjianming(QStringLiteral("C:\\dir\\")), QString());
}

} // namespace
} // namespace tavrel
