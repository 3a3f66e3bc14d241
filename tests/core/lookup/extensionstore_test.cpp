#include "core/lookup/extensionstore.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using test::makeDatabase;
using test::row;

class ExtensionStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<ExtensionStore> openStandard() {
        makeDatabase(path, test::standardRows());
        QString error;
        auto store = ExtensionStore::open(path, &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store;
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data.kxs"));
};

TEST_F(ExtensionStoreTest, OpeningMakesTheFirstRowCurrent) {
    auto store = openStandard();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->current().kuozhanming, QStringLiteral("TXT"));
    EXPECT_EQ(store->current().mingxie, QStringLiteral("首行鸣谢"));
}

TEST_F(ExtensionStoreTest, FindsTheFirstRowIgnoringCase) {
    auto store = openStandard();
    ASSERT_TRUE(store);
    for (const QString& key : {QStringLiteral("doc"), QStringLiteral("Doc"), QStringLiteral("DOC")}) {
        ASSERT_TRUE(store->findFirst(key)) << key.toStdString();
        EXPECT_FALSE(store->noMatch());
        // Two rows carry DOC/doc: always the first in row order.
        EXPECT_EQ(store->current().mingxie, QStringLiteral("张三"));
    }
    ASSERT_TRUE(store->findFirst(QStringLiteral("txt")));
    EXPECT_EQ(store->current().kuozhanming, QStringLiteral("TXT"));
}

TEST_F(ExtensionStoreTest, ANullFieldReadsAsEmptyAndTheRowIsStillFound) {
    auto store = openStandard();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->findFirst(QStringLiteral("EMPTY")));
    ExtensionRecord expected;
    expected.kuozhanming = QStringLiteral("empty");
    EXPECT_EQ(store->current(), expected);
}

TEST_F(ExtensionStoreTest, KeysWithQuotesAndSqlAreOrdinaryCharacters) {
    auto store = openStandard();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->findFirst(QStringLiteral("it's")));
    EXPECT_EQ(store->current().mingxie, QStringLiteral("王五"));
    for (const QString& key : {QStringLiteral("'"), QStringLiteral("x' OR '1'='1"), QStringLiteral("doc'--"),
                               QStringLiteral("%"), QStringLiteral("_oc"), QStringLiteral("\"")}) {
        EXPECT_FALSE(store->findFirst(key)) << key.toStdString();
        EXPECT_TRUE(store->noMatch());
    }
}

TEST_F(ExtensionStoreTest, ASearchThatFindsNothingKeepsThePreviousRow) {
    auto store = openStandard();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->findFirst(QStringLiteral("7z")));
    EXPECT_FALSE(store->findFirst(QStringLiteral("nosuch")));
    EXPECT_EQ(store->current().mingxie, QStringLiteral("赵六"));
}

TEST_F(ExtensionStoreTest, ExtraColumnsAreIgnoredAndAnEmptyTableOpens) {
    makeDatabase(path, {row(QStringLiteral("abc"), QStringLiteral("x"))}, {QStringLiteral("备注")});
    QString error;
    auto store = ExtensionStore::open(path, &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_TRUE(store->findFirst(QStringLiteral("ABC")));

    makeDatabase(path, {});
    store = ExtensionStore::open(path, &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_EQ(store->current(), ExtensionRecord{});
    EXPECT_FALSE(store->findFirst(QStringLiteral("abc")));
}

TEST_F(ExtensionStoreTest, FilesThatAreNotAnExtensionDatabaseAreRefusedWithAReason) {
    const struct {
        QByteArray content;
        const char* what;
    } cases[] = {
        {QByteArray("this is not a database\r\n"), "text file"},
        {QByteArray(4096, '\xff'), "binary noise"},
        {QByteArray("SQLite format 3\0garbage", 24), "truncated header"},
    };
    for (const auto& c : cases) {
        test::writeFile(path, c.content);
        QString error;
        EXPECT_FALSE(ExtensionStore::open(path, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    QString error;
    EXPECT_FALSE(ExtensionStore::open(dir.filePath(QStringLiteral("missing.kxs")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ExtensionStoreTest, ADatabaseWithoutTheTableOrAFieldIsRefused) {
    {
        QString error;
        auto db = sql::open(path, sql::OpenMode::Create, &error);
        ASSERT_TRUE(sql::exec(db.get(), QStringLiteral("CREATE TABLE other (x TEXT);"), &error));
    }
    QString error;
    EXPECT_FALSE(ExtensionStore::open(path, &error));
    QFile::remove(path);
    {
        auto db = sql::open(path, sql::OpenMode::Create, &error);
        ASSERT_TRUE(sql::exec(
            db.get(), QStringLiteral("CREATE TABLE \"扩展名\" (\"扩展名\" TEXT, \"信息1\" TEXT);"), &error));
    }
    EXPECT_FALSE(ExtensionStore::open(path, &error));
}

} // namespace
} // namespace tavrel
