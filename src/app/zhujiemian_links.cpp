// The main window's web links, mail links, online upgrade, process query,
// system tools, help and About box.
#include "app/zhujiemian.h"
#include "core/app/messages.h"

#include "core/app/startup.h"
#include "core/lookup/pathext.h"
#include "core/tools/launch.h"
#include "core/tools/weblinks.h"
#include "platform/platform.h"
#include "tools/guanyu.h"
#include "ui/shellopen.h"

#include <QLabel>
#include <QLineEdit>

namespace tavrel {

namespace {
const QString kTitleColon = messages::kNoticeTitleColon;
constexpr MessageBoxStyle kInfo = kInformationBox;
} // namespace

MailCharset Zhujiemian::mailCharset() const {
    // Web searches send GBK on every system (the services expect it); a mail
    // subject is read by the local mail program, which on Windows speaks the
    // code page and elsewhere UTF-8.
    return m_platform.systemKind() == SystemKind::Windows ? MailCharset::Gbk : MailCharset::Utf8;
}

void Zhujiemian::openWebSearch(WebService service) {
    openThroughShell(m_platform, this, web::searchAddress(service, m_lastExtension),
                     m_platform.programDirectory(), ShowCommand::ShowNormal);
}

void Zhujiemian::checkForUpdates() {
    openThroughShell(m_platform, this, web::homePageAddress(), m_platform.programDirectory(),
                     ShowCommand::ShowNormal);
}

void Zhujiemian::submitExtension() {
    openThroughShell(m_platform, this, web::submissionMailAddress(mailCharset()),
                     m_platform.programDirectory(), ShowCommand::ShowNormal);
    m_platform.messageBox(
        this,
        QStringLiteral("首先感谢您能为本软件提交新的扩展名！如果您提交了扩展名，那么您的名字将在本软件中永久"
                       "的与您提交的扩展名关联！也请您将扩展名信息连同您的名字一起提交！"),
        QStringLiteral("提示:"), kInfo);
}

void Zhujiemian::contactMaker() {
    openThroughShell(m_platform, this, web::contactMailAddress(), m_platform.programDirectory(),
                     ShowCommand::ShowNormal);
}

void Zhujiemian::onlineUpgrade() {
    const MessageAnswer answer = m_platform.messageBox(
        this, QStringLiteral("您确定要升级吗？如果升级，本软件将会自动关闭！"), kTitleColon, kOkCancelBox);
    if (answer != MessageAnswer::Ok) return;
    const QString program = programFile(m_platform.programDirectory(), QStringLiteral("在线升级.exe"));
    const ShellResult result = m_platform.shellExecute(this, QStringLiteral("open"), program, QString(),
                                                       QString(), ShowCommand::Show);
    // Only an upgrade that started ends the program; otherwise the user is
    // told and keeps working.
    if (!result.started) {
        m_platform.messageBox(
            this,
            QStringLiteral(
                "无法启动在线升级程序“%1”。本软件将继续运行，您可以稍后再试，或到主页 %2 下载新版本。")
                .arg(program, web::homePageAddress()),
            kTitleColon, kInfo);
        return;
    }
    tuichuguocheng();
}

void Zhujiemian::processDetailQuery() {
    FileDialogRequest request;
    request.initialDirectory = QStringLiteral("c:\\");
    request.filter = QStringLiteral("所有文件|*.*");
    request.fileName = CommonDialog1.fileName;
    const std::optional<QString> chosen = m_platform.openFileDialog(this, request);
    if (!chosen) {
        m_platform.messageBox(this, QStringLiteral("您放弃了操作"), kTitleColon, kInfo);
        return;
    }
    CommonDialog1.fileName = *chosen;
    QString title = Getwenjianming(*chosen);
    if (title.isEmpty()) title = *chosen;
    openThroughShell(m_platform, this, web::processInfoAddress(title), m_platform.programDirectory(),
                     ShowCommand::ShowNormal);
}

QString Zhujiemian::GetWindowsDir() {
    const std::optional<QString> dir = m_platform.windowsDirectory();
    return dir ? dir->toUpper() : QString();
}

bool Zhujiemian::launch(const Launch& what, ShowCommand show) {
    switch (what.kind) {
    case Launch::Kind::None:
        return false;
    case Launch::Kind::Shell:
        return openThroughShell(m_platform, this, what.file, QString(), show);
    case Launch::Kind::Program:
        return m_platform.startProgram(what.file, what.arguments, show);
    }
    return false;
}

void Zhujiemian::startSystemTool(SystemTool tool) {
    const SystemToolInfo& info = systemTool(tool);
    const bool windows = m_platform.systemKind() == SystemKind::Windows;
    if (windows && !info.fixedPath) m_lujing = GetWindowsDir();
    const Launch what = toolLaunch(tool, windows, m_lujing,
                                   [this](const QString& name) { return m_platform.findExecutable(name); });
    if (what.kind == Launch::Kind::None) {
        m_platform.messageBox(this, QStringLiteral("本系统上没有找到可以代替“%1”的程序。").arg(info.caption),
                              kTitleColon, kInfo);
        return;
    }
    // Tools opened through the shell are shown as the shell sees fit; one
    // that the shell cannot open is reported by the launch itself.
    if (what.kind == Launch::Kind::Shell) {
        launch(what, ShowCommand::Show);
        return;
    }
    if (!launch(what, ShowCommand::ShowNormal))
        m_platform.messageBox(this, QStringLiteral("无法启动“%1”（%2）。").arg(info.caption, what.file),
                              kTitleColon, kInfo);
}

void Zhujiemian::openHelp() {
    const bool windows = m_platform.systemKind() == SystemKind::Windows;
    Launch what = helpLaunch(windows, m_platform.programDirectory(),
                             [this](const QString& name) { return m_platform.findExecutable(name); });
    // A viewer that does not start leaves the guide as HTML.
    if (what.kind == Launch::Kind::Program && !launch(what, ShowCommand::ShowNormal))
        what = helpLaunch(windows, m_platform.programDirectory(), [](const QString&) { return QString(); });
    if (what.kind == Launch::Kind::Shell) launch(what, ShowCommand::Show);
    m_platform.minimizeWindow(this);
}

void Zhujiemian::openAbout() {
    auto* about = new Guanyu(m_platform, this);
    about->shuzi->setText(kuozhanmingshu->text());
    about->showInPlaceOfMain();
}

} // namespace tavrel
