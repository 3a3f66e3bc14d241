#include "core/lookup/extensionstore.h"
#include "support/fixtures.h"

#include "core/lookup/sqlite.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

// Overwrites the first place in the file that holds `marker` with `bytes`
// of the same length, as a damaged disk or a careless tool would.
void overwrite(const QString& path, const QByteArray& marker, const QByteArray& bytes) {
    QByteArray content = test::readFile(path);
    const qsizetype at = content.indexOf(marker);
    ASSERT_GE(at, 0);
    ASSERT_EQ(bytes.size(), marker.size());
    content.replace(at, bytes.size(), bytes);
    test::writeFile(path, content);
}

// Text that is not UTF-8 or holds control characters comes from a damaged
// file: it is never shown as found. CR, LF and TAB are ordinary text.
TEST_F(ExtensionStoreTest, ARowWithDamagedTextIsNotFound) {
    const struct {
        QByteArray bytes;
        bool sound;
    } cases[] = {
        {QByteArray("\x1b[2J"), false},    {QByteArray("\xff\xfeXX"), false}, {QByteArray("A\x01XX"), false},
        {QByteArray("AB\xc2\x85"), false}, {QByteArray("A\x7fXX"), false},    {QByteArray("A\0XX", 4), false},
        {QByteArray("A\tB\r"), true},      {QByteArray("AB\r\n"), true},
    };
    for (const auto& c : cases) {
        makeDatabase(path, {row(QStringLiteral("aaa"), QStringLiteral("first")),
                            row(QStringLiteral("doc"), QStringLiteral("MARK"), QStringLiteral("second"))});
        overwrite(path, "MARK", c.bytes);
        QString error;
        ExtensionStore::Problem problem = ExtensionStore::Problem::None;
        auto store = ExtensionStore::open(path, &error);
        ASSERT_TRUE(store) << error.toStdString();
        EXPECT_EQ(store->findFirst(QStringLiteral("doc"), &error, &problem), c.sound)
            << c.bytes.toHex().data();
        EXPECT_EQ(problem, c.sound ? ExtensionStore::Problem::None : ExtensionStore::Problem::Damaged);
        if (!c.sound) {
            EXPECT_EQ(store->current().kuozhanming, QStringLiteral("aaa"))
                << "the damaged row became current";
        }
    }
}

// Random bytes inside the table's pages: the quick check at open refuses
// the file rather than letting lookups answer from it.
TEST_F(ExtensionStoreTest, ADamagedFileIsRefusedAtOpen) {
    std::vector<test::Row> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(row(QStringLiteral("k%1").arg(i), QStringLiteral("信息 %1").arg(i)));
    makeDatabase(path, rows);
    QByteArray content = test::readFile(path);
    ASSERT_GT(content.size(), 3 * 4096);
    // The second page holds the table's root; scribble over its header.
    for (int i = 0; i < 64; ++i)
        content[4096 + i] = char((i * 37 + 11) & 0xff);
    test::writeFile(path, content);
    QString error;
    ExtensionStore::Problem problem = ExtensionStore::Problem::None;
    EXPECT_FALSE(ExtensionStore::open(path, &error, &problem));
    EXPECT_EQ(problem, ExtensionStore::Problem::Damaged);
    EXPECT_FALSE(error.isEmpty());
}

// Another program holding the file locked: a short lock is waited for; a
// long one is called "in use", never "damaged".
TEST_F(ExtensionStoreTest, ALockedDatabaseIsInUseNotDamaged) {
    makeDatabase(path, test::standardRows());
    QString error;
    sql::Database other = sql::open(path, sql::OpenMode::Create, &error);
    ASSERT_TRUE(sql::exec(other.get(), QStringLiteral("BEGIN EXCLUSIVE"), &error)) << error.toStdString();

    ExtensionStore::Problem problem = ExtensionStore::Problem::None;
    EXPECT_FALSE(ExtensionStore::open(path, &error, &problem));
    EXPECT_EQ(problem, ExtensionStore::Problem::InUse);
    EXPECT_EQ(error, QStringLiteral("文件正被其他程序使用"));
    ASSERT_TRUE(sql::exec(other.get(), QStringLiteral("COMMIT"), &error));

    auto store = ExtensionStore::open(path, &error, &problem);
    ASSERT_TRUE(store) << error.toStdString();
    ASSERT_TRUE(sql::exec(other.get(), QStringLiteral("BEGIN EXCLUSIVE"), &error));
    error.clear();
    EXPECT_FALSE(store->findFirst(QStringLiteral("doc"), &error, &problem));
    EXPECT_EQ(problem, ExtensionStore::Problem::InUse);

    // A lock let go within the wait is not noticed.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QString ignored;
        sql::exec(other.get(), QStringLiteral("COMMIT"), &ignored);
    });
    error.clear();
    problem = ExtensionStore::Problem::None;
    EXPECT_TRUE(store->findFirst(QStringLiteral("doc"), &error, &problem)) << error.toStdString();
    EXPECT_EQ(problem, ExtensionStore::Problem::None);
    release.join();
}

} // namespace
} // namespace tavrel
