// The main window's web links, mail links, online upgrade, process query,
// system tools, help and About box.
#include "app/zhujiemian.h"
#include "core/app/messages.h"

#include "core/app/startup.h"
#include "core/lookup/pathext.h"
#include "core/tools/weblinks.h"
#include "platform/platform.h"
#include "tools/guanyu.h"

#include <QLabel>
#include <QLineEdit>

namespace tavrel {

namespace {
const QString kTitleColon = messages::kNoticeTitleColon;
constexpr MessageBoxStyle kInfo = kInformationBox;
} // namespace

void Zhujiemian::openWebSearch(WebService service) {
    m_platform.shellExecute(this, QStringLiteral("open"), web::searchAddress(service, m_lastExtension),
                            QString(), m_platform.programDirectory(), ShowCommand::ShowNormal);
}

void Zhujiemian::checkForUpdates() {
    m_platform.shellExecute(this, QStringLiteral("open"), web::homePageAddress(), QString(),
                            m_platform.programDirectory(), ShowCommand::ShowNormal);
}

void Zhujiemian::submitExtension() {
    m_platform.shellExecute(this, QStringLiteral("open"), web::submissionMailAddress(), QString(),
                            m_platform.programDirectory(), ShowCommand::ShowNormal);
    m_platform.messageBox(
        this,
        QStringLiteral("首先感谢您能为本软件提交新的扩展名！如果您提交了扩展名，那么您的名字将在本软件中永久"
                       "的与您提交的扩展名关联！也请您将扩展名信息连同您的名字一起提交！"),
        QStringLiteral("提示:"), kInfo);
}

void Zhujiemian::contactMaker() {
    m_platform.shellExecute(this, QStringLiteral("open"), web::contactMailAddress(), QString(),
                            m_platform.programDirectory(), ShowCommand::ShowNormal);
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
    m_platform.shellExecute(this, QStringLiteral("open"), web::processInfoAddress(title), QString(),
                            m_platform.programDirectory(), ShowCommand::ShowNormal);
}

QString Zhujiemian::GetWindowsDir() {
    const std::optional<QString> dir = m_platform.windowsDirectory();
    return dir ? dir->toUpper() : QString();
}

void Zhujiemian::startSystemTool(SystemTool tool) {
    const SystemToolInfo& info = systemTool(tool);
    if (m_platform.systemKind() == SystemKind::Windows) {
        QString path = info.windowsPath;
        if (!info.fixedPath) {
            m_lujing = GetWindowsDir();
            path = m_lujing + info.windowsPath;
        }
        if (info.shellLaunch) {
            m_platform.shellExecute(this, QStringLiteral("open"), path, QString(), QString(),
                                    ShowCommand::Show);
        } else if (!m_platform.startCommandLine(path, ShowCommand::ShowNormal)) {
            m_platform.messageBox(this, QStringLiteral("无法启动“%1”（%2）。").arg(info.caption, path),
                                  kTitleColon, kInfo);
        }
        return;
    }
    for (const QString& command : info.counterparts) {
        if (m_platform.findExecutable(command.section(QLatin1Char(' '), 0, 0)).isEmpty()) continue;
        if (m_platform.startCommandLine(command, ShowCommand::ShowNormal)) return;
    }
    m_platform.messageBox(this, QStringLiteral("本系统上没有找到可以代替“%1”的程序。").arg(info.caption),
                          kTitleColon, kInfo);
}

void Zhujiemian::openHelp() {
    const QString dir = m_platform.programDirectory();
    const QString chm = programFile(dir, QStringLiteral("帮助.chm"));
    bool opened = false;
    if (m_platform.systemKind() == SystemKind::Windows) {
        m_platform.shellExecute(this, QStringLiteral("open"), chm, QString(), QString(), ShowCommand::Show);
        opened = true;
    } else {
        for (const QString& viewer : chmViewers()) {
            if (m_platform.findExecutable(viewer).isEmpty()) continue;
            opened = m_platform.startCommandLine(viewer + QStringLiteral(" \"") + chm + QLatin1Char('"'),
                                                 ShowCommand::ShowNormal);
            if (opened) break;
        }
        // Without a CHM viewer the same guide is opened as HTML.
        if (!opened)
            m_platform.shellExecute(this, QStringLiteral("open"),
                                    programFile(dir, QStringLiteral("help/index.html")), QString(), QString(),
                                    ShowCommand::Show);
    }
    m_platform.minimizeWindow(this);
}

void Zhujiemian::openAbout() {
    auto* about = new Guanyu(m_platform, this);
    about->shuzi->setText(kuozhanmingshu->text());
    about->showInPlaceOfMain();
}

} // namespace tavrel
