#include "kxsbuild.h"
#include "lookup/extensionstore.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

const QByteArray kMimeXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="image/png">
    <comment>PNG image</comment>
    <comment xml:lang="zh_CN">PNG 图像</comment>
    <generic-icon name="image-x-generic"/>
    <glob pattern="*.png"/>
  </mime-type>
  <mime-type type="application/x-compressed-tar">
    <comment>Tar archive (gzip-compressed)</comment>
    <comment xml:lang="zh_CN">Tar 归档文件(gzip 压缩)</comment>
    <sub-class-of type="application/gzip"/>
    <glob pattern="*.tar.gz"/>
    <glob pattern="*.tgz"/>
  </mime-type>
  <mime-type type="text/x-c++src">
    <comment>C++ source code</comment>
    <glob pattern="*.cpp"/>
    <glob pattern="*.C" case-sensitive="true"/>
    <glob pattern="*.c++"/>
  </mime-type>
  <mime-type type="text/x-csrc">
    <comment>C source code</comment>
    <comment xml:lang="zh_CN">C 源代码</comment>
    <glob pattern="*.c"/>
    <magic><match type="string" offset="0" value="#include"><comment>nested</comment></match></magic>
  </mime-type>
  <mime-type type="text/plain">
    <comment xml:lang="zh_CN">纯文本文档</comment>
    <glob pattern="*.txt"/>
    <glob pattern="README*"/>
  </mime-type>
</mime-info>
)";

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeFile(dir.filePath(QStringLiteral("entries/b.tsv")),
                        "# our own\n"
                        "txt\t文本文件\t打开方式：记事本\tMIME 类型：text/plain\t类别：文档\t提示\t\tTavrel 编辑组\t\n");
        test::writeFile(dir.filePath(QStringLiteral("entries/a.tsv")),
                        "doc\tWord 文档\t打开方式：WPS\t\t\t\t\tTavrel 编辑组\thttps://example.org/\r\n\n");
        test::writeFile(dir.filePath(QStringLiteral("mime.xml")), kMimeXml);
    }
    QString entries() const { return dir.filePath(QStringLiteral("entries")); }
    QTemporaryDir dir;
};

TEST_F(BuilderTest, OwnEntriesComeFirstInFileOrderAndWinOverImportedOnes)
{
    std::vector<ExtensionRecord> own, imported;
    QString error;
    ASSERT_TRUE(build::readEntries(entries(), &own, &error)) << error.toStdString();
    ASSERT_TRUE(build::readSharedMimeInfo(dir.filePath(QStringLiteral("mime.xml")), &imported, &error))
        << error.toStdString();
    const auto all = build::merge(own, imported);
    QStringList keys;
    for (const auto& r : all) keys << r.kuozhanming;
    // *.tar.gz, *.c++ and README* are not simple extensions; *.C folds onto *.c.
    EXPECT_EQ(keys, (QStringList{"doc", "txt", "c", "cpp", "png", "tgz"}));
    EXPECT_EQ(all[1].xinxi1, QStringLiteral("文本文件"));
    EXPECT_EQ(all[2].xinxi1, QStringLiteral("C 源代码"));
    EXPECT_EQ(all[3].xinxi1, QStringLiteral("C++ source code"));
    EXPECT_EQ(all[4].xinxi2, QStringLiteral("MIME 类型：image/png"));
    EXPECT_EQ(all[4].xinxi3, QStringLiteral("类别：图像"));
    EXPECT_EQ(all[5].xinxi4, QStringLiteral("属于：application/gzip"));
}

TEST_F(BuilderTest, MalformedEntriesAreRefusedWithTheirPlace)
{
    const struct {
        QByteArray content;
        const char* where;
    } cases[] = {
        {"abc\tonly three\tfields\n", "c.tsv:1"},
        {"# ok\nDOC\t\t\t\t\t\t\t\t\n", "c.tsv:2"}, // doc is in a.tsv already
        {"a.b\t\t\t\t\t\t\t\t\n", "c.tsv:1"},
    };
    for (const auto& c : cases) {
        test::writeFile(dir.filePath(QStringLiteral("entries/c.tsv")), c.content);
        std::vector<ExtensionRecord> own;
        QString error;
        EXPECT_FALSE(build::readEntries(entries(), &own, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.where))) << error.toStdString();
    }
}

TEST_F(BuilderTest, TheDatabaseIsDeterministicAndReadable)
{
    std::vector<ExtensionRecord> own;
    QString error;
    ASSERT_TRUE(build::readEntries(entries(), &own, &error));
    const QString first = dir.filePath(QStringLiteral("one.kxs"));
    const QString second = dir.filePath(QStringLiteral("two.kxs"));
    ASSERT_TRUE(build::writeDatabase(first, own, &error)) << error.toStdString();
    ASSERT_TRUE(build::writeDatabase(second, own, &error)) << error.toStdString();
    EXPECT_EQ(test::readFile(first), test::readFile(second));
    ASSERT_TRUE(build::writeDatabase(second, own, &error)); // rebuilding over an old file
    EXPECT_EQ(test::readFile(first), test::readFile(second));

    auto store = ExtensionStore::open(first, &error);
    ASSERT_TRUE(store) << error.toStdString();
    ASSERT_TRUE(store->findFirst(QStringLiteral("DOC")));
    EXPECT_EQ(store->current().lianjie, QStringLiteral("https://example.org/"));
}

} // namespace
} // namespace tavrel
