#include "core/lookup/extensionstore.h"
#include "core/lookup/report.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using Kind = LookupOutcome::Kind;

class XpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeDatabase(path, test::standardRows());
        QString error;
        store = ExtensionStore::open(path, &error);
        ASSERT_TRUE(store) << error.toStdString();
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data.kxs"));
    std::unique_ptr<ExtensionStore> store;
};

TEST_F(XpTest, FoundRecordGivesTheFullReport) {
    const LookupOutcome o = xp(QStringLiteral("txt"), store.get());
    EXPECT_EQ(o.kind, Kind::Found);
    EXPECT_EQ(o.lastExtension, QStringLiteral("txt"));
    EXPECT_FALSE(o.showLinkButtons);
    // 信息2 holds 打开方式: an empty line sets it off; trailing spaces of
    // 信息6 and of the link are gone.
    EXPECT_EQ(o.panelText,
              QStringLiteral("您查找的扩展名是：TXT\r\n\r\n介绍：\r\n纯文本文件\r\n\r\n打开方式：记事本\r\n"
                             "第三行\r\n第四行\r\n第五行\r\n第六行\r\n下载链接:\r\nhttps://example.org/txt"));
}

TEST_F(XpTest, ReportWithoutOpeningHintAndWithEmptyFields) {
    EXPECT_EQ(xp(QStringLiteral("DOC"), store.get()).panelText,
              QStringLiteral("您查找的扩展名是：DOC\r\n\r\n介绍：\r\nWord "
                             "文档\r\n用文字处理软件编辑\r\n三\r\n四\r\n五\r\n六\r\n"
                             "下载链接:\r\nhttps://example.org/doc"));
    // All fields NULL: eleven lines, lines 4 to 9 empty, ending in CR LF
    // after 下载链接: because the link is empty.
    EXPECT_EQ(
        xp(QStringLiteral("empty"), store.get()).panelText,
        QStringLiteral("您查找的扩展名是：EMPTY\r\n\r\n介绍：\r\n\r\n\r\n\r\n\r\n\r\n\r\n下载链接:\r\n"));
}

TEST_F(XpTest, SpacesInsideTheReportStayOnlyTheEndsOfField6AndTheLinkGo) {
    QTemporaryDir d;
    const QString p = d.filePath(QStringLiteral("x.kxs"));
    test::makeDatabase(p, {test::row(QStringLiteral("sp"), QStringLiteral(" one "), QStringLiteral(" two "),
                                     QStringLiteral("3 "), QStringLiteral("4 "), QStringLiteral("5 "),
                                     QStringLiteral(" six  "), QString(), QStringLiteral(" link  "))});
    QString error;
    auto s = ExtensionStore::open(p, &error);
    ASSERT_TRUE(s);
    EXPECT_EQ(xp(QStringLiteral("sp"), s.get()).panelText,
              QStringLiteral("您查找的扩展名是：SP\r\n\r\n介绍：\r\n one \r\n two \r\n3 \r\n4 \r\n5 \r\n "
                             "six\r\n下载链接:\r\n link"));
}

TEST_F(XpTest, DotsAreRemovedAndNothingLeftGivesThePrompt) {
    const LookupOutcome found = xp(QStringLiteral("d.o.c"), store.get());
    EXPECT_EQ(found.kind, Kind::Found);
    EXPECT_EQ(found.lastExtension, QStringLiteral("doc"));
    for (const QString& input : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        const LookupOutcome o = xp(input, store.get());
        EXPECT_TRUE(o.isPrompt());
        EXPECT_EQ(o.panelText, QStringLiteral("请输入扩展名后再进行查询！"));
    }
}

TEST_F(XpTest, MissingKeysFromZeroToNineNineNineGetTheNumberedFileText) {
    const QString numbered = QStringLiteral(
        "扩展名为：\r\n数字“000”到数字“999”\r\n\r\n介绍：\r\n1.用于为老版本（或备份）文件编号。\r\n"
        "2.用于为小范围的PC应用程序的多个用户相关数据文件编号。");
    for (const QString& key :
         {QStringLiteral("001"), QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("999"),
          QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("1abc"), QStringLiteral("3gp")}) {
        const LookupOutcome o = xp(key, store.get());
        EXPECT_EQ(o.kind, Kind::NumberedFile) << key.toStdString();
        EXPECT_EQ(o.panelText, numbered);
        EXPECT_FALSE(o.showLinkButtons);
        EXPECT_EQ(o.lastExtension, key);
    }
}

TEST_F(XpTest, OtherMissingKeysGetTheApologyWithTheKeyAsTyped) {
    for (const QString& key : {QStringLiteral("9a"), QStringLiteral("9990"), QStringLiteral("ZIP"),
                               QStringLiteral("abc"), QStringLiteral("/x"), QStringLiteral("x'y")}) {
        const LookupOutcome o = xp(key, store.get());
        EXPECT_EQ(o.kind, Kind::Apology) << key.toStdString();
        EXPECT_TRUE(o.showLinkButtons);
        EXPECT_EQ(
            o.panelText,
            QStringLiteral("对不起，数据库里没有您所要查的扩展名（") + key +
                QStringLiteral("）。如果您知道这个扩展名的一些信息，请您提交扩展名。\r\n\r\n\r\n"
                               "您还可以更新本软件，或者借助于以下搜索引擎，来查询此扩展名的相关信息。"));
    }
}

TEST_F(XpTest, TheReportShowsCapitalsTheKeyKeepsItsCase) {
    const LookupOutcome o = xp(QStringLiteral("7z"), store.get());
    EXPECT_EQ(o.kind, Kind::Found);
    EXPECT_TRUE(o.panelText.startsWith(QStringLiteral("您查找的扩展名是：7Z\r\n")));
    EXPECT_EQ(o.lastExtension, QStringLiteral("7z"));
}

TEST_F(XpTest, WithoutADatabaseTheLookupSaysSoAndKeepsRunning) {
    const LookupOutcome o = xp(QStringLiteral("doc"), nullptr);
    EXPECT_EQ(o.kind, Kind::DatabaseUnusable);
    EXPECT_EQ(o.panelText, texts::kDatabaseUnusable);
    EXPECT_FALSE(o.showLinkButtons);
}

TEST(NumberedFileKey, ComparesAsText) {
    EXPECT_TRUE(isNumberedFileKey(QStringLiteral("0")));
    EXPECT_TRUE(isNumberedFileKey(QStringLiteral("999")));
    EXPECT_TRUE(isNumberedFileKey(QStringLiteral("99899")));
    EXPECT_FALSE(isNumberedFileKey(QStringLiteral("9990")));
    EXPECT_FALSE(isNumberedFileKey(QStringLiteral("9a")));
    EXPECT_FALSE(isNumberedFileKey(QStringLiteral("/")));
    EXPECT_FALSE(isNumberedFileKey(QStringLiteral("A")));
}

} // namespace
} // namespace tavrel
