// The rename tool on real files in a temporary folder.
#include "platform/fake/fakeplatform.h"
#include "rename/bianji.h"
#include "support/fixtures.h"
#include "ui/inputbox.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class BianjiTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString make(const QString& name, const QByteArray& content = "data") {
        test::writeFile(path(name), content);
        return path(name);
    }
    QTemporaryDir dir;
    FakePlatform platform;
    QWidget mainWindow;
    Bianji editor{platform, &mainWindow};
};

TEST_F(BianjiTest, SplitFillsTheBoxesAndTheState) {
    const struct {
        QString file;
        QString name;
        QString extension;
    } cases[] = {
        {QStringLiteral("report.txt"), QStringLiteral("report"), QStringLiteral("txt")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral("archive.tar"), QStringLiteral("gz")},
        {QStringLiteral("README"), QStringLiteral("README"), QString()},
        {QStringLiteral("name."), QStringLiteral("name"), QString()},
        {QStringLiteral(".bashrc"), QString(), QStringLiteral("bashrc")},
        {QStringLiteral("文档 1.DOC"), QStringLiteral("文档 1"), QStringLiteral("DOC")},
    };
    for (const auto& c : cases) {
        editor.Split(path(c.file));
        EXPECT_EQ(editor.wenjianming->text(), c.name) << c.file.toStdString();
        EXPECT_EQ(editor.kuozhanming->text(), c.extension) << c.file.toStdString();
        EXPECT_EQ(editor.SourceFolder(), dir.path());
        EXPECT_EQ(editor.SourceFileName(), c.file) << c.file.toStdString();
    }
    editor.Split(QStringLiteral("C:\\my.dir\\readme"));
    EXPECT_EQ(editor.kuozhanming->text(), QString());
    EXPECT_EQ(editor.wenjianming->text(), QStringLiteral("readme"));
    EXPECT_EQ(editor.SourceFolder(), QStringLiteral("C:\\my.dir"));
}

TEST_F(BianjiTest, ChangingTheExtensionRenamesTheFileAndASecondPressFails) {
    EXPECT_FALSE(editor.genggai->isEnabled());
    platform.openAnswers.push_back(make(QStringLiteral("report.txt")));
    QTest::mouseClick(editor.liulan, Qt::LeftButton);
    const auto dialog = platform.callsNamed(QStringLiteral("openFileDialog"));
    ASSERT_EQ(dialog.size(), 1u);
    EXPECT_EQ(dialog[0].args.mid(1, 2),
              (QStringList{QStringLiteral("所有文件|*.*"), QStringLiteral("c:\\")}));
    EXPECT_EQ(editor.wenjian->text(), path(QStringLiteral("report.txt")));
    EXPECT_TRUE(editor.genggai->isEnabled());
    editor.kuozhanming->setText(QStringLiteral("doc"));
    QTest::mouseClick(editor.genggai, Qt::LeftButton);
    EXPECT_EQ(editor.xianshi->text(), QStringLiteral("恭喜您!文件操作成功!"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("report.doc"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("report.txt"))));
    // The editor still names the old file.
    editor.genggai_Click();
    EXPECT_EQ(editor.xianshi->text(), QStringLiteral("其它错误"));
    EXPECT_EQ(editor.wenjian->text(), path(QStringLiteral("report.txt")));
}

TEST_F(BianjiTest, AFileWithoutExtensionIsFoundAgainAndGainsTheDot) {
    editor.Split(make(QStringLiteral("README")));
    editor.wenjianming->setText(QStringLiteral("NOTES"));
    editor.genggai_Click();
    EXPECT_EQ(editor.xianshi->text(), QStringLiteral("恭喜您!文件操作成功!"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("NOTES."))));
    editor.Split(make(QStringLiteral("plain")));
    editor.kuozhanming->setText(QStringLiteral("txt"));
    editor.genggai_Click();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("plain.txt"))));
}

TEST_F(BianjiTest, AnExistingTargetIsNeverReplaced) {
    editor.Split(make(QStringLiteral("a.txt"), "first"));
    make(QStringLiteral("a.doc"), "second");
    editor.kuozhanming->setText(QStringLiteral("doc"));
    editor.genggai_Click();
    EXPECT_EQ(editor.xianshi->text(), QStringLiteral("其它错误"));
    EXPECT_EQ(test::readFile(path(QStringLiteral("a.txt"))), QByteArray("first"));
    EXPECT_EQ(test::readFile(path(QStringLiteral("a.doc"))), QByteArray("second"));
}

TEST_F(BianjiTest, NamesThatWouldLeaveTheFolderAreRefused) {
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const struct {
        QString name;
        QString extension;
    } cases[] = {
        {QStringLiteral("sub/x"), QStringLiteral("txt")},
        {QStringLiteral("..\\x"), QStringLiteral("txt")},
        {QStringLiteral("x"), QStringLiteral("txt/../../y")},
        {QString(), QString()},           // "."
        {QStringLiteral("."), QString()}, // ".."
    };
    for (const auto& c : cases) {
        editor.Split(make(QStringLiteral("keep.txt")));
        editor.wenjianming->setText(c.name);
        editor.kuozhanming->setText(c.extension);
        editor.genggai_Click();
        EXPECT_EQ(editor.xianshi->text(), QStringLiteral("其它错误")) << c.name.toStdString();
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("keep.txt"))));
    }
    EXPECT_TRUE(QDir(path(QStringLiteral("sub"))).isEmpty());
}

TEST_F(BianjiTest, TypingAPathLoadsNothing) {
    make(QStringLiteral("typed.txt"));
    editor.wenjian->setText(path(QStringLiteral("typed.txt")));
    editor.wenjianming->setText(QStringLiteral("other"));
    editor.genggai_Click();
    EXPECT_EQ(editor.xianshi->text(), QStringLiteral("其它错误"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("typed.txt"))));
}

TEST_F(BianjiTest, DroppingThreeFilesLoadsTheThird) {
    editor.wenjian_DragDrop(
        true, {make(QStringLiteral("1.a")), make(QStringLiteral("2.b")), make(QStringLiteral("3.c"))});
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("3 object(s) selected"));
    EXPECT_EQ(editor.wenjian->text(), path(QStringLiteral("3.c")));
    EXPECT_EQ(editor.kuozhanming->text(), QStringLiteral("c"));
    editor.wenjian_DragDrop(false, {});
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("3 object(s) selected"));
}

TEST_F(BianjiTest, ACancelledDialogSplitsTheLastChoiceAgain) {
    editor.liulan_Click(); // first use, cancelled: nothing changes
    EXPECT_FALSE(editor.genggai->isEnabled());
    EXPECT_EQ(editor.wenjian->text(), QStringLiteral("支持文件拖拽"));
    platform.openAnswers.push_back(make(QStringLiteral("first.txt")));
    editor.liulan_Click();
    editor.wenjianming->setText(QStringLiteral("edited"));
    editor.wenjian->setText(QStringLiteral("typed"));
    editor.liulan_Click(); // cancelled
    EXPECT_EQ(editor.wenjianming->text(), QStringLiteral("first"));
    EXPECT_EQ(editor.kuozhanming->text(), QStringLiteral("txt"));
    EXPECT_EQ(editor.wenjian->text(), QStringLiteral("typed"));
}

} // namespace
} // namespace tavrel
