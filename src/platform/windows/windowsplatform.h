#pragma once

#include "platform/platform.h"

#include <memory>

namespace tavrel {

namespace win32 {
class TrayIcon;
}

// The platform on Windows: the system's own calls through the plain Win32
// layer (win32api.h: the shell, message boxes, window layer and drag, the
// window walk, the tray, tool-help snapshots, the registry, the per-user
// marker), Qt for the file and colour dialogs and the screen facts. Qt
// types are turned into the layer's std::wstring and HWND here.
class WindowsPlatform : public Platform {
  public:
    WindowsPlatform();
    ~WindowsPlatform() override;

    QString programDirectory() const override;
    QString userConfigDirectory() const override;
    OtherCopy previousInstanceRunning() override;
    void exitProcess(int code) override;
    QDate today() const override;
    SystemKind systemKind() const override { return SystemKind::Windows; }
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

  private:
    // Made at the first addition: its hidden window belongs to the GUI
    // thread, whose event loop delivers the shell's messages to it.
    std::unique_ptr<win32::TrayIcon> m_tray;
    // The icon handle made for the tray from the window's icon, destroyed
    // once the icon has left the notification area.
    void* m_trayIcon = nullptr;
};

} // namespace tavrel
