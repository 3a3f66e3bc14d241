// Web links, tools, help and the About box, driven through the recording
// platform: every launch is checked with the exact arguments it would pass.
#include "app/zhujiemian.h"
#include "core/app/buildinfo.h"
#include "core/files/gbk.h"
#include "platform/fake/fakeplatform.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "tools/guanyu.h"
#include "ui/inputbox.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class LinksTest : public test::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        load();
        platform.clearCalls();
    }
    FakePlatform::Call onlyCall(const QString& name) {
        const auto calls = platform.callsNamed(name);
        EXPECT_EQ(calls.size(), 1u) << name.toStdString();
        return calls.empty() ? FakePlatform::Call{name, QStringList(6)} : calls.front();
    }
    QStringList shell(const QString& file, const QString& directory, ShowCommand show) {
        return {QStringLiteral("zhujiemian"), QStringLiteral("open"), file, QString(), directory,
                QString::number(int(show))};
    }
    void lookUp(const QString& text) {
        window->shuru->setText(text);
        window->query();
    }
};

TEST_F(LinksTest, EveryWebCommandLaunchesItsAddress) {
    lookUp(QStringLiteral("7z"));
    platform.clearCalls();
    const QString progDir = dir.path();
    const struct {
        std::function<void()> command;
        QString address;
    } cases[] = {
        {[this] { window->caidanbaidu->trigger(); }, QStringLiteral("http://www.baidu.com/baidu?cl=3&wd=7z")},
        {[this] { QTest::mouseClick(window->google, Qt::LeftButton); },
         QStringLiteral("http://www.google.com/search?hl=zh-CN&lr=lang_zh-CN&ie=gb2312&q=7z")},
        {[this] { window->caidanyisou->trigger(); },
         QStringLiteral("http://search.yahoo.com/search/search?p=7z")},
        {[this] { QTest::mouseClick(window->qqsousuo, Qt::LeftButton); },
         QStringLiteral("http://www.sogou.com/cgi-bin/search?word=7z")},
        {[this] { window->caidanzhongsou->trigger(); },
         QStringLiteral("http://www.zhongsou.com/zspage.cgi?webid=&word=7z")},
        {[this] { QTest::mouseClick(window->gengxin, Qt::LeftButton); }, buildinfo::homePage()},
        {[this] { window->caidanjianchagengxin->trigger(); }, buildinfo::homePage()},
        {[this] {
             window->Label2->show();
             QTest::mouseClick(window->Label2, Qt::LeftButton, {}, QPoint(3, 3));
         },
         buildinfo::homePage()},
        {[this] { window->caidanlianxizuozhe->trigger(); },
         QStringLiteral("mailto:") + buildinfo::makerMail()},
    };
    for (const auto& c : cases) {
        platform.shellResult = {true, 42};
        platform.clearCalls();
        c.command();
        EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args,
                  shell(c.address, progDir, ShowCommand::ShowNormal));
        EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);

        // When the system cannot open it, one short message says so and
        // shows the address to copy (for a mail, the mail address).
        platform.shellResult = {false, 2};
        platform.clearCalls();
        c.command();
        const FakePlatform::Call message = onlyCall(QStringLiteral("messageBox"));
        const QString shown = c.address.startsWith(QLatin1String("mailto:")) ? c.address.mid(7) : c.address;
        EXPECT_TRUE(message.args[0].endsWith(QStringLiteral("\r\n") + shown))
            << message.args[0].toStdString();
        EXPECT_LE(message.args[0].size(), shown.size() + 30);
        EXPECT_EQ(message.args[1], QStringLiteral("温馨提示:"));
    }
}

TEST_F(LinksTest, ASearchBeforeAnyLookupSendsAnEmptyKeyAndOddKeysAreEncoded) {
    window->caidanbaidu->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args[2],
              QStringLiteral("http://www.baidu.com/baidu?cl=3&wd="));
    window->shuru_DragDrop(true, {QStringLiteral("/tmp/a.b&c#d")});
    platform.clearCalls();
    window->caidanbaidu->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args[2],
              QStringLiteral("http://www.baidu.com/baidu?cl=3&wd=b%26c%23d"));
}

// The mail subject is in the bytes the system's mail program reads; the
// web searches send GBK everywhere.
TEST_F(LinksTest, SubmittingOpensTheMailThenThanks) {
    const struct {
        SystemKind kind;
        const char* subject;
    } cases[] = {{SystemKind::Windows, "%CC%E1%BD%BB%C0%A9%D5%B9%C3%FB"},
                 {SystemKind::Unix, "%E6%8F%90%E4%BA%A4%E6%89%A9%E5%B1%95%E5%90%8D"}};
    for (const auto& c : cases) {
        platform.kind = c.kind;
        platform.clearCalls();
        QTest::mouseClick(window->tijiao2, Qt::LeftButton);
        ASSERT_EQ(platform.calls.size(), 2u);
        EXPECT_EQ(platform.calls[0].name, QStringLiteral("shellExecute"));
        EXPECT_EQ(platform.calls[0].args[2], QStringLiteral("mailto:") + buildinfo::makerMail() +
                                                 QStringLiteral("?subject=") + QLatin1String(c.subject));
        EXPECT_EQ(platform.calls[1].name, QStringLiteral("messageBox"));
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        const auto& thanks = platform.messageBoxes[0];
        EXPECT_TRUE(thanks.text.startsWith(QStringLiteral("首先感谢您能为本软件提交新的扩展名！")));
        EXPECT_EQ(thanks.title, QStringLiteral("提示:"));
        EXPECT_EQ(thanks.style, kInformationBox);

        window->shuru_DragDrop(true, {QStringLiteral("/tmp/报告.文档")});
        platform.clearCalls();
        window->caidanbaidu->trigger();
        EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args[2],
                  QStringLiteral("http://www.baidu.com/baidu?cl=3&wd=%CE%C4%B5%B5"));
    }
}

TEST_F(LinksTest, OnlineUpgradeAsksFirstAndEndsOnlyWhenTheUpgradeStarted) {
    const QString program = QDir(dir.path()).filePath(QStringLiteral("在线升级.exe"));
    // Cancel: nothing happens.
    platform.messageBoxAnswers = {MessageAnswer::Cancel};
    window->caidanzaixianshengji->trigger();
    EXPECT_EQ(platform.count(QStringLiteral("shellExecute")), 0);
    EXPECT_FALSE(platform.exited);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const auto& ask = platform.messageBoxes[0];
    EXPECT_EQ(ask.text, QStringLiteral("您确定要升级吗？如果升级，本软件将会自动关闭！"));
    EXPECT_EQ(ask.title, QStringLiteral("温馨提示:"));
    EXPECT_EQ(ask.style, kOkCancelBox);

    // OK, but the upgrade program does not start: told, and the program goes on.
    platform.clearCalls();
    platform.shellResult = {false, 2};
    window->caidanzaixianshengji->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args,
              (QStringList{QStringLiteral("zhujiemian"), QStringLiteral("open"), program, QString(),
                           QString(), QStringLiteral("5")}));
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 2);
    EXPECT_TRUE(platform.callsNamed(QStringLiteral("messageBox"))[1].args[0].startsWith(
        QStringLiteral("无法启动在线升级程序")));
    EXPECT_FALSE(platform.exited);

    // OK and started: the exit procedure runs.
    platform.clearCalls();
    platform.shellResult = {true, 42};
    window->caidanzaixianshengji->trigger();
    EXPECT_TRUE(platform.exited);
    EXPECT_EQ(platform.count(QStringLiteral("removeTrayIcon")), 1);
}

TEST_F(LinksTest, TheProcessQueryLooksUpThePickedFileOrSaysTheUserGaveUp) {
    window->caidanjincheng->trigger();
    const auto dialog = onlyCall(QStringLiteral("openFileDialog"));
    EXPECT_EQ(dialog.args[1], QStringLiteral("所有文件|*.*"));
    EXPECT_EQ(dialog.args[2], QStringLiteral("c:\\"));
    EXPECT_EQ(onlyCall(QStringLiteral("messageBox")).args.mid(0, 2),
              (QStringList{QStringLiteral("您放弃了操作"), QStringLiteral("温馨提示:")}));
    EXPECT_EQ(platform.count(QStringLiteral("shellExecute")), 0);

    platform.clearCalls();
    platform.openAnswers.push_back(QStringLiteral("C:\\WINDOWS\\system32\\我的 svc.exe"));
    window->caidanjincheng->trigger();
    EXPECT_EQ(
        onlyCall(QStringLiteral("shellExecute")).args[2],
        QStringLiteral(
            "http://process.tavrel.example.org/process/index.asp?sd=QWERZUMPYCB&action=yes&_searchkey=") +
            QStringLiteral("%CE%D2%B5%C4%20svc.exe"));
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);
    // The save dialog starts from the file the query picked.
    window->caidanbaocun->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("saveFileDialog")).args[3],
              QStringLiteral("C:\\WINDOWS\\system32\\我的 svc.exe"));
}

TEST_F(LinksTest, ToolsOnWindowsStartFromTheWindowsDirectory) {
    platform.windowsDir = QStringLiteral("c:\\windows");
    const struct {
        QAction* item;
        const char* launch; // "shell" or "process"
        QString path;
    } cases[] = {
        {window->caidanjishiben, "process", QStringLiteral("C:\\WINDOWS\\system32\\notepad.exe")},
        {window->caidanxieziban, "process",
         QStringLiteral("C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe")},
        {window->caidanjisuanqi, "process", QStringLiteral("C:\\WINDOWS\\system32\\calc.exe")},
        {window->caidanzucelue, "shell", QStringLiteral("C:\\WINDOWS\\system32\\gpedit.msc")},
        {window->caidanfuwu, "shell", QStringLiteral("C:\\WINDOWS\\system32\\services.msc")},
        {window->caidanjisuanjiguanli, "shell", QStringLiteral("C:\\WINDOWS\\system32\\compmgmt.msc")},
        {window->caidanziyuanguanliqi, "process", QStringLiteral("C:\\WINDOWS\\explorer.exe")},
        {window->caidanminglingtishifu, "process", QStringLiteral("C:\\WINDOWS\\system32\\cmd.exe")},
        {window->caidanzhucebiao, "process", QStringLiteral("C:\\WINDOWS\\system32\\regedt32.exe")},
        {window->caidanjiantieban, "shell", QStringLiteral("C:\\WINDOWS\\system32\\clipbrd.exe")},
        {window->caidandirectx, "shell", QStringLiteral("C:\\WINDOWS\\system32\\dxdiag.exe")},
    };
    for (const auto& c : cases) {
        platform.clearCalls();
        c.item->trigger();
        if (QLatin1String(c.launch) == QLatin1String("shell")) {
            EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args,
                      shell(c.path, QString(), ShowCommand::Show));
        } else {
            EXPECT_EQ(onlyCall(QStringLiteral("startProgram")).args,
                      (QStringList{c.path, QStringLiteral("1")}));
        }
        EXPECT_EQ(platform.count(QStringLiteral("minimizeWindow")), 0);
        EXPECT_TRUE(window->isVisible());
    }
    platform.windowsDir.reset();
    platform.clearCalls();
    window->caidanjisuanqi->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("startProgram")).args[0], QStringLiteral("\\system32\\calc.exe"));
}

TEST_F(LinksTest, ToolsElsewhereStartTheFirstCounterpartFoundOrSaySoClearly) {
    platform.kind = SystemKind::Unix;
    platform.executables = {{QStringLiteral("kcalc"), QStringLiteral("/usr/bin/kcalc")},
                            {QStringLiteral("xterm"), QStringLiteral("/usr/bin/xterm")},
                            {QStringLiteral("konsole"), QStringLiteral("/usr/bin/konsole")}};
    window->caidanjisuanqi->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("startProgram")).args,
              (QStringList{QStringLiteral("/usr/bin/kcalc"), QStringLiteral("1")}));
    platform.clearCalls();
    window->caidanminglingtishifu->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("startProgram")).args[0], QStringLiteral("/usr/bin/konsole"));
    platform.clearCalls();
    window->caidanzucelue->trigger();
    EXPECT_EQ(platform.count(QStringLiteral("startProgram")), 0);
    EXPECT_EQ(onlyCall(QStringLiteral("messageBox")).args[0],
              QStringLiteral("本系统上没有找到可以代替“组策略”的程序。"));
    EXPECT_EQ(platform.count(QStringLiteral("windowsDirectory")), 0);
}

TEST_F(LinksTest, HelpOpensTheGuideThenMinimises) {
    const QString chm = QDir(dir.path()).filePath(QStringLiteral("帮助.chm"));
    window->caidanbangzhu->trigger();
    ASSERT_EQ(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls[0].args, shell(chm, QString(), ShowCommand::Show));
    EXPECT_EQ(platform.calls[1].name, QStringLiteral("minimizeWindow"));

    platform.kind = SystemKind::Unix;
    platform.clearCalls();
    window->wenhao->hide();
    window->bianwenhao->show();
    QTest::mouseClick(window->bianwenhao, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(onlyCall(QStringLiteral("shellExecute")).args[2],
              QDir(dir.path()).filePath(QStringLiteral("help/index.html")));
    EXPECT_EQ(platform.count(QStringLiteral("minimizeWindow")), 1);

    // No program opens the guide: the user is told where it lies.
    platform.shellResult = {false, 2};
    platform.clearCalls();
    window->caidanbangzhu->trigger();
    EXPECT_EQ(onlyCall(QStringLiteral("messageBox")).args[0],
              QStringLiteral("无法打开文件：\r\n") +
                  QDir(dir.path()).filePath(QStringLiteral("help/index.html")));
    EXPECT_EQ(platform.count(QStringLiteral("minimizeWindow")), 1);

    platform.clearCalls();
    platform.executables = {{QStringLiteral("xchm"), QStringLiteral("/usr/bin/xchm")}};
    window->openHelp();
    // The help file is one argument, whatever its path holds.
    EXPECT_EQ(onlyCall(QStringLiteral("startProgram")).args,
              (QStringList{QStringLiteral("/usr/bin/xchm"), QStringLiteral("1"), chm}));
}

// The thank-you box shows whole lines, none cut at its lower edge, at the
// top and when scrolled to its end.
TEST_F(LinksTest, TheThankYouTextShowsWholeLines) {
    window->openAbout();
    Guanyu* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<Guanyu*>(w); g && g->isVisible()) about = g;
    ASSERT_NE(about, nullptr);
    QPlainTextEdit* box = about->Text1;
    for (const int scroll : {box->verticalScrollBar()->minimum(), box->verticalScrollBar()->maximum()}) {
        box->verticalScrollBar()->setValue(scroll);
        const int height = box->viewport()->height();
        int whole = 0;
        for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next()) {
            box->cursorRect(QTextCursor(b));                    // lays the block out
            for (int i = 0; i < b.layout()->lineCount(); ++i) { // a wrapped block has several lines
                QTextCursor at(b);
                at.setPosition(b.position() + b.layout()->lineAt(i).textStart());
                const QRect line = box->cursorRect(at);
                if (line.bottom() < 0 || line.top() >= height) continue;
                EXPECT_GE(line.top(), 0) << "cut at the top: " << b.text().toStdString();
                EXPECT_LT(line.bottom(), height) << "cut at the bottom: " << b.text().toStdString();
                ++whole;
            }
        }
        if (scroll == box->verticalScrollBar()->minimum()) {
            EXPECT_GE(whole, 2);
        }
    }
}

TEST_F(LinksTest, TheAboutBoxShowsTheCountAndCreditsAndComesBack) {
    window->kuozhanmingshu->setText(QStringLiteral("5980"));
    QTest::mouseClick(window->guanyu2, Qt::LeftButton);
    auto* about = window->findChild<Guanyu*>() ? window->findChild<Guanyu*>() : nullptr;
    if (!about)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<Guanyu*>(w); g && g->isVisible()) about = g;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(about->shuzi->text(), QStringLiteral("5980"));
    EXPECT_EQ(about->xinxi->text(), QStringLiteral("『Varnek』制作\nQQ：") + buildinfo::makerQq() +
                                        QStringLiteral("\nE-mail：") + buildinfo::makerMail());
    EXPECT_EQ(about->Label4->text(), QStringLiteral("Tavrel"));
    EXPECT_EQ(about->Label1->text(), QStringLiteral("V5.10 正式版"));
    EXPECT_EQ(about->size(), QSize(325, 273));
    EXPECT_TRUE(Guanyu::thanksText().startsWith(QStringLiteral("    \r\n望您能为程序提出宝贵的意见")));

    about->zhuye->trigger();
    EXPECT_EQ(platform.callsNamed(QStringLiteral("minimizeWindow")).back().args[0], QStringLiteral("guanyu"));
    EXPECT_EQ(platform.callsNamed(QStringLiteral("shellExecute")).back().args,
              (QStringList{QStringLiteral("guanyu"), QStringLiteral("open"), buildinfo::homePage(), QString(),
                           dir.path(), QStringLiteral("1")}));
    about->xinxiang->trigger();
    EXPECT_EQ(platform.callsNamed(QStringLiteral("shellExecute")).back().args[2],
              QStringLiteral("mailto:") + buildinfo::makerMail());

    QPointer<Guanyu> alive(about);
    QTest::mouseClick(about->queding2, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LinksTest, SystemInformationIsFoundTheTwoRegistryWaysOrReportedUnavailable) {
    auto put = [this](const QString& path, const QString& name, const QByteArray& data) {
        platform.registry.insert(QString::number(kHkeyLocalMachine) + QLatin1Char('\\') + path +
                                     QLatin1Char('\\') + name,
                                 RegistryValue{1, data});
    };
    const QString msinfoDir = dir.path();
    test::writeFile(QDir(msinfoDir).filePath(QStringLiteral("MSINFO32.EXE")), "x");
    Guanyu about(platform, window.get());

    // Neither way: the message, with no icon and no title.
    about.StartSysInfo();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, QStringLiteral("此时系统信息不可用"));
    EXPECT_EQ(platform.messageBoxes[0].title, QString());
    EXPECT_EQ(platform.messageBoxes[0].style, kPlainBox);

    // The second way: the folder holds MSINFO32.EXE.
    platform.clearCalls();
    put(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
        gbk::encode(msinfoDir));
    about.StartSysInfo();
    EXPECT_EQ(onlyCall(QStringLiteral("startCommandLine")).args[0],
              msinfoDir + QStringLiteral("\\MSINFO32.EXE"));

    // The first way wins and is started as it stands, even when it names
    // nothing that exists; a start that fails gives the message.
    platform.clearCalls();
    put(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
        QByteArray("C:\\Tools\\msinfo32.exe /report x") + QByteArray(1, '\0'));
    platform.commandLineStarts = false;
    about.StartSysInfo();
    EXPECT_EQ(onlyCall(QStringLiteral("startCommandLine")).args[0],
              QStringLiteral("C:\\Tools\\msinfo32.exe /report x"));
    EXPECT_EQ(onlyCall(QStringLiteral("messageBox")).args[0], QStringLiteral("此时系统信息不可用"));
}

} // namespace
} // namespace tavrel
