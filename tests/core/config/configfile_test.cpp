#include "core/config/configfile.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavrel {
namespace {

TEST(ConfigFileOnDisk, SaveThenLoadGivesTheSameRecordAndNoProblems) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("程序配置.kxp"));
    SettingsRecord r = SettingsRecord::defaults();
    r.ziti = QStringLiteral("黑体");
    r.kuozhanmingshu = QStringLiteral("6152");
    ASSERT_TRUE(config::save(path, r).ok());
    const config::Loaded back = config::load(path);
    EXPECT_EQ(back.record, r);
    EXPECT_TRUE(back.problems.isEmpty());
    EXPECT_TRUE(back.reset.isEmpty());
}

// What the reader finds is kept for the user, not thrown away; a file that
// is not a regular file is never opened (a FIFO would block the start).
TEST(ConfigFileOnDisk, ProblemsAreKeptAndOnlyRegularFilesAreOpened) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.kxp"));
    test::writeFile(damaged, "x\r\n宋体\r\n");
    const QString fifo = dir.filePath(QStringLiteral("fifo.kxp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.kxp"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.kxp"));

    const config::Loaded d = config::load(damaged);
    EXPECT_TRUE(d.problems.contains(QStringLiteral("第3行缺失")));
    EXPECT_TRUE(d.problems.contains(QStringLiteral("第13行缺失")));
    // The count's line is missing too: it will be counted from the database.
    EXPECT_EQ(d.reset, (QStringList{QStringLiteral("biaoji"), QStringLiteral("kuozhanmingshu")}));
    EXPECT_EQ(d.record.biaoji, SettingsRecord::defaults().biaoji);

    for (const QString& path : {fifo, folder, dir.filePath(QStringLiteral("missing.kxp"))}) {
        const config::Loaded l = config::load(path);
        EXPECT_EQ(l.problems, QStringList{QStringLiteral("文件无法读取")}) << path.toStdString();
        EXPECT_EQ(l.record, SettingsRecord::defaults());
    }
}

// The start-up message names what was reset, once each, in line order.
TEST(ConfigFileOnDisk, TheNoticeNamesWhatWasReset) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("程序配置.kxp"));
    QByteArray sound = config::write(SettingsRecord::defaults());
    const struct {
        QByteArray bytes;
        QString notice;
    } cases[] = {
        {sound, QString()},
        {QByteArray(sound).replace("09\r\n", "1000\r\n"),
         QStringLiteral("配置文件 程序配置.kxp 中有设置无法使用，已改用默认值：字体大小。")},
        {QByteArray(sound).replace(" 16384 ", "green").replace(" 14142122 ", "x").replace("1\r\n", "up\r\n"),
         QStringLiteral(
             "配置文件 程序配置.kxp 中有设置无法使用，已改用默认值：窗口位置、托盘图标、菜单颜色。")},
        {"1\r\n",
         QStringLiteral("配置文件 程序配置.kxp 中有设置无法使用，已改用默认值：字体、字形、字体大小、"
                        "扩展名数目、托盘图标、升级日期、配色方案、菜单颜色。")},
    };
    for (const auto& c : cases) {
        test::writeFile(path, c.bytes);
        EXPECT_EQ(config::resetNotice(config::load(path)), c.notice) << c.bytes.toStdString();
    }
}

} // namespace
} // namespace tavrel
