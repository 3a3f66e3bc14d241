#include "app/zhujiemian.h"
#include "core/check/filecheck.h"
#include "core/config/extrasettings.h"
#include "core/lookup/extensionstore.h"
#include "lookup/outputpanel.h"
#include "platform/fake/fakeplatform.h"
#include "support/checkfiles.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "ui/inputbox.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

const QString kApologyEnd =
    QStringLiteral("）。如果您知道这个扩展名的一些信息，请您提交扩展名。\r\n\r\n\r\n"
                   "您还可以更新本软件，或者借助于以下搜索引擎，来查询此扩展名的相关信息。");

class ZhujiemianTest : public test::MainWindowFixture {
  protected:
    bool linkButtonsShown() const {
        for (auto* b : window->linkButtons())
            if (b->isHidden()) return false;
        return true;
    }
    bool linkButtonsHidden() const {
        for (auto* b : window->linkButtons())
            if (!b->isHidden()) return false;
        return true;
    }
    void drop(QMimeData* data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->shuru, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->shuru, &event);
    }
};

TEST_F(ZhujiemianTest, LoadPreparesTheWindow) {
    load();
    EXPECT_EQ(window->shuchu->text(), QStringLiteral("欢迎使用《Tavrel》\r\n希望本软件能为您提供帮助！"));
    EXPECT_EQ(window->shuru->text(), QStringLiteral("支持文件拖拽"));
    EXPECT_EQ(window->mingxie->text(), QStringLiteral("首行鸣谢")); // the first row's credit
    EXPECT_TRUE(linkButtonsHidden());
    EXPECT_FALSE(window->chaxun1->isHidden());
    EXPECT_TRUE(window->chaxun2->isHidden());
    EXPECT_EQ(window->LastExtension(), QString());
    EXPECT_EQ(window->linshiziti->count(), platform.fonts.size());
    EXPECT_EQ(window->linshiziti->itemText(0), platform.fonts.at(0));
    EXPECT_EQ(window->pos(), QPoint(4500 / 15, 3570 / 15));
    EXPECT_EQ(window->size(), QSize(424, 292));
    EXPECT_EQ(window->shuru->geometry(), QRect(206, 47, 151, 27));
    // The prompt beside the input box shows its whole text.
    const QRect box = window->biaoqian->contentsRect();
    EXPECT_LE(QFontMetrics(window->biaoqian->font())
                  .boundingRect(QRect(0, 0, box.width(), 1000), Qt::TextWordWrap, window->biaoqian->text())
                  .height(),
              box.height());
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);
}

// The font list never shows a font that the panel does not use: it shows the
// panel's font by its name or by the font the system gave for it, else no
// choice at all.
TEST_F(ZhujiemianTest, TheFontListShowsThePanelsFontOrNothing) {
    const QString given = QFontInfo(QFont(QStringLiteral("宋体"))).family(); // what 宋体 becomes here
    ASSERT_NE(given, QStringLiteral("AR PL UKai CN"));
    const struct {
        QStringList fonts;
        QString shown;
    } cases[] = {
        {{QStringLiteral("AR PL UKai CN"), QStringLiteral("宋体"), QStringLiteral("Sans")},
         QStringLiteral("宋体")},
        {{QStringLiteral("AR PL UKai CN"), given}, given},
        {{QStringLiteral("AR PL UKai CN"), QStringLiteral("Some Other Font")}, QString()},
    };
    for (const auto& c : cases) {
        platform.fonts = c.fonts;
        window = std::make_unique<Zhujiemian>(platform);
        load();
        EXPECT_EQ(window->shuchu->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(window->linshiziti->currentText(), c.shown) << c.fonts.join(',').toStdString();
        EXPECT_EQ(window->linshiziti->count(), c.fonts.size());
    }
}

TEST_F(ZhujiemianTest, EnterLooksUpTheTypedTextAndLeavesTheBoxEmptyWithFocus) {
    load();
    type(QStringLiteral(" doc "));
    EXPECT_TRUE(window->shuchu->text().startsWith(
        QStringLiteral("您查找的扩展名是：DOC\r\n\r\n介绍：\r\nWord 文档\r\n")));
    EXPECT_EQ(window->LastExtension(), QStringLiteral("DOC"));
    EXPECT_EQ(window->shuru->text(), QString());
    EXPECT_TRUE(window->shuru->hasFocus());
    EXPECT_EQ(window->mingxie->text(), QStringLiteral("张三"));
    EXPECT_TRUE(linkButtonsHidden());
}

TEST_F(ZhujiemianTest, ApologyShowsTheLinkButtonsAndAnEmptyQueryKeepsThem) {
    load();
    type(QStringLiteral("7z"));
    const QString credit = window->mingxie->text();
    type(QStringLiteral("zip"));
    EXPECT_EQ(window->shuchu->text(),
              QStringLiteral("对不起，数据库里没有您所要查的扩展名（ZIP") + kApologyEnd);
    EXPECT_TRUE(linkButtonsShown());
    EXPECT_EQ(window->mingxie->text(), credit); // nothing found: the previous row stays
    type(QStringLiteral(" . "));
    EXPECT_EQ(window->shuchu->text(), QStringLiteral("请输入扩展名后再进行查询！"));
    EXPECT_TRUE(linkButtonsShown());
    EXPECT_EQ(window->LastExtension(), QStringLiteral("ZIP"));
    type(QStringLiteral("12"));
    EXPECT_TRUE(window->shuchu->text().startsWith(QStringLiteral("扩展名为：")));
    EXPECT_TRUE(linkButtonsHidden());
}

TEST_F(ZhujiemianTest, TheHintItselfIsLookedUpAsInitials) {
    load();
    QTest::keyClick(window->shuru, Qt::Key_Return);
    EXPECT_EQ(window->LastExtension(), QStringLiteral("ZCWJTZ"));
}

TEST_F(ZhujiemianTest, TheMagnifierLightsUpAndItsClickLooksUp) {
    load();
    QTest::mouseMove(window->chaxun1, QPoint(10, 10));
    EXPECT_TRUE(window->chaxun1->isHidden());
    EXPECT_FALSE(window->chaxun2->isHidden());
    window->shuru->setText(QStringLiteral("文本"));
    QTest::mouseClick(window->chaxun2, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(window->LastExtension(), QStringLiteral("WB"));
    QTest::mouseMove(window.get(), QPoint(300, 10 + 120));
    window->Form_MouseMove();
    EXPECT_FALSE(window->chaxun1->isHidden());
    EXPECT_TRUE(window->chaxun2->isHidden());
}

TEST_F(ZhujiemianTest, AClickInTheInputBoxSelectsAllOfItEveryTime) {
    load();
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(window->shuru, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_EQ(window->shuru->selectedText(), QStringLiteral("支持文件拖拽"));
        EXPECT_EQ(window->shuru->selectionStart(), 0);
    }
}

TEST_F(ZhujiemianTest, TheInputBoxKeepsTwentyCharacters) {
    load();
    window->shuru->clear();
    QTest::keyClicks(window->shuru, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(window->shuru->text(), QStringLiteral("abcdefghijklmnopqrst"));
}

TEST_F(ZhujiemianTest, ADroppedFileIsLookedUpByItsExtensionAsItIs) {
    load();
    const struct {
        QString path;
        QString lastExtension; // empty: the prompt
        QString panelStart;
    } cases[] = {
        {QStringLiteral("C:\\Docs\\report.DOC"), QStringLiteral("DOC"),
         QStringLiteral("您查找的扩展名是：DOC")},
        {QStringLiteral("C:\\a.b\\c.txt"), QStringLiteral("txt"), QStringLiteral("您查找的扩展名是：TXT")},
        {QStringLiteral("/home/u/x.abc"), QStringLiteral("abc"),
         QStringLiteral("对不起，数据库里没有您所要查的扩展名（abc）")},
        {QStringLiteral("C:\\my.folder\\readme"), QString(), QStringLiteral("请输入扩展名后再进行查询！")},
        {QStringLiteral("/tmp/name."), QString(), QStringLiteral("请输入扩展名后再进行查询！")},
        {QStringLiteral("/tmp/a.abcdefghijklmnopqrstuvwxyz"), QStringLiteral("abcdefghijklmnopqrst"),
         QStringLiteral("对不起")},
    };
    for (const auto& c : cases) {
        const QString before = window->LastExtension();
        window->shuru_DragDrop(true, {c.path});
        EXPECT_EQ(window->windowTitle(), QStringLiteral("1 object(s) selected"));
        EXPECT_EQ(window->LastExtension(), c.lastExtension.isEmpty() ? before : c.lastExtension)
            << c.path.toStdString();
        EXPECT_TRUE(window->shuchu->text().startsWith(c.panelStart)) << c.path.toStdString();
    }
}

TEST_F(ZhujiemianTest, DroppingThreeFilesCountsThemAndLooksUpTheLast) {
    load();
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.zip")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b.doc")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/c.txt"))});
    drop(data);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("3 object(s) selected"));
    EXPECT_EQ(window->LastExtension(), QStringLiteral("txt"));
    delete data;

    // A drop without files empties the box and ends in the prompt; the
    // caption stays.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("some text"));
    drop(text);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("3 object(s) selected"));
    EXPECT_EQ(window->shuchu->text(), QStringLiteral("请输入扩展名后再进行查询！"));
    EXPECT_EQ(window->shuru->text(), QString());
    delete text;
}

TEST_F(ZhujiemianTest, ADatabaseThatIsNotOneIsReportedOnceAndTheProgramGoesOn) {
    test::writeFile(dir.file(QStringLiteral("data.kxs")), "garbage, not SQLite\r\n");
    load();
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].args[0].contains(QStringLiteral("data.kxs")));
    EXPECT_EQ(boxes[0].args[1], QStringLiteral("温馨提示:"));
    type(QStringLiteral("doc"));
    EXPECT_EQ(window->shuchu->text(), texts::kDatabaseUnusable);
    EXPECT_FALSE(platform.exited);
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 1);
}

TEST_F(ZhujiemianTest, ExitRemovesTheTrayIconThenEndsTheProcess) {
    load();
    QTest::mouseClick(window->tuichu2, Qt::LeftButton);
    ASSERT_TRUE(platform.exited);
    std::vector<QString> order;
    for (const auto& c : platform.calls)
        if (c.name == QLatin1String("removeTrayIcon") || c.name == QLatin1String("exitProcess"))
            order.push_back(c.name);
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("removeTrayIcon"), QStringLiteral("exitProcess")}));
}

TEST_F(ZhujiemianTest, ADroppedFileGetsTheCheckBlockAfterTheUnchangedReport) {
    const QString files = dir.file(QStringLiteral("收到"));
    QDir().mkpath(files);
    test::makeCheckFiles(files);
    platform.programs[QStringLiteral("image/png")] = {{QStringLiteral("看图"), true},
                                                      {QStringLiteral("画图"), false}};
    load();
    type(QStringLiteral("doc"));
    const QString report = window->shuchu->text();
    const QString credit = window->mingxie->text();

    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QDir(files).filePath(test::checkfiles::kPngAsDoc))});
    drop(data);
    delete data;
    // The block's own lines are checked in the core tests; here, where it
    // goes and what the platform answered.
    QString error;
    auto names = ExtensionStore::open(dir.file(QStringLiteral("data.kxs")), &error);
    const auto check = check::checkFile(QDir(files).filePath(test::checkfiles::kPngAsDoc), names.get());
    ASSERT_TRUE(check);
    const QString block = check::checkBlock(*check, platform.programs.value(QStringLiteral("image/png")));
    EXPECT_EQ(window->shuchu->text(), report + QStringLiteral("\r\n\r\n") + block);
    EXPECT_TRUE(block.contains(QStringLiteral("\r\n注意：扩展名是 .doc，但文件内容是")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("本机可以打开它的程序：\r\n  看图（默认）\r\n  画图")));
    ASSERT_EQ(platform.count(QStringLiteral("programsFor")), 1);
    EXPECT_EQ(platform.callsNamed(QStringLiteral("programsFor")).front().args,
              (QStringList{QStringLiteral("image/png"), QStringLiteral("png")}));
    EXPECT_EQ(window->mingxie->text(), credit) << "naming the content leaves the lookup's row alone";

    // A path that is not there, and the setting turned off: the report alone.
    window->shuru_DragDrop(true, {QDir(files).filePath(QStringLiteral("没有.doc"))});
    EXPECT_EQ(window->shuchu->text(), report);
    window->extraSettings().checkFileContent = false;
    window->shuru_DragDrop(true, {QDir(files).filePath(test::checkfiles::kPngAsDoc)});
    EXPECT_EQ(window->shuchu->text(), report);
}

TEST_F(ZhujiemianTest, TheCheckSettingLivesInItsOwnFileWrittenOnlyWhenNeeded) {
    const QByteArray configBefore = test::readFile(dir.file(QStringLiteral("程序配置.kxp")));
    const QString extrasFile = dir.file(extras::kFileName);
    load();
    EXPECT_TRUE(window->extraSettings().checkFileContent) << "on by default";
    window->tuichuguocheng();
    EXPECT_FALSE(QFile::exists(extrasFile)) << "nothing to keep, no new file";

    window = std::make_unique<Zhujiemian>(platform);
    load();
    window->extraSettings().checkFileContent = false;
    window->tuichuguocheng();
    EXPECT_EQ(test::readFile(extrasFile), QByteArray("拖入文件时检查文件内容=0\r\n"));
    EXPECT_EQ(test::readFile(dir.file(QStringLiteral("程序配置.kxp"))), configBefore)
        << "the thirteen lines stay";

    window = std::make_unique<Zhujiemian>(platform);
    load();
    EXPECT_FALSE(window->extraSettings().checkFileContent);
}

} // namespace
} // namespace tavrel
