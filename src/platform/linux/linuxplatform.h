#pragma once

#include "platform/platform.h"

#include <memory>

class QLockFile;
class QSystemTrayIcon;

namespace tavrel {

// The platform on Linux: Qt for dialogs, the tray and screen facts,
// xdg-open (through Qt) for the shell, /proc for processes and modules.
class LinuxPlatform : public Platform {
  public:
    LinuxPlatform();
    ~LinuxPlatform() override;

    QString programDirectory() const override;
    QString userConfigDirectory() const override;
    OtherCopy previousInstanceRunning() override;
    void exitProcess(int code) override;
    QDate today() const override;
    SystemKind systemKind() const override { return SystemKind::Unix; }
    QString findExecutable(const QString& name) const override;
    ShellResult shellExecute(QWidget* owner, const QString& verb, const QString& file,
                             const QString& parameters, const QString& directory, ShowCommand show) override;
    bool startCommandLine(const QString& commandLine, ShowCommand show) override;
    bool startProgram(const QString& program, const QStringList& arguments, ShowCommand show) override;
    std::optional<QString> windowsDirectory() override;
    MessageAnswer messageBox(QWidget* owner, const QString& text, const QString& title,
                             MessageBoxStyle style) override;
    std::optional<QString> openFileDialog(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> saveFileDialog(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<std::int32_t> colorDialog(QWidget* owner) override;
    QSize screenSize() const override;
    QStringList screenFonts() const override;
    void setWindowLayer(QWidget* window, WindowLayer layer) override;
    void minimizeWindow(QWidget* window) override;
    void startWindowDrag(QWidget* window) override;
    void keepOutOfTaskbar(QWidget* window) override;
    QStringList topLevelWindowTitles() override;
    void addTrayIcon(QWidget* owner, const QString& tooltip, std::function<void(TrayEvent)> onEvent) override;
    void removeTrayIcon() override;
    std::optional<std::vector<ProcessEntry>> processSnapshot() override;
    std::optional<std::vector<ModuleEntry>> moduleSnapshot(std::uint32_t processId) override;
    std::optional<QString> systemInformationTool() override;
    std::optional<RegistryValue> registryValue(std::uint32_t root, const QString& keyPath,
                                               const QString& valueName) override;
    std::vector<OpenWithProgram> programsFor(const QString& mimeType, const QString& extension) override;

    // The places of the single-copy marker, tried in order: the per-user
    // runtime folder, the user's cache folder, the temporary folder. Every
    // copy tries them in the same order and keeps the first it can make.
    static QStringList instanceLockPaths();
    static QString instanceLockPath() { return instanceLockPaths().value(0); }

  private:
    class WindowClassNamer;
    std::unique_ptr<WindowClassNamer> m_windowClassNamer;
    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

} // namespace tavrel
