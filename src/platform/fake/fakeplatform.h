#pragma once

#include "platform/platform.h"

#include <QMap>

#include <deque>
#include <map>

namespace tavrel {

// A platform that records every call with its arguments and answers from a
// script. Used by every window test.
class FakePlatform : public Platform {
  public:
    struct Call {
        QString name;
        QStringList args;
    };
    struct MessageBoxCall {
        QString text;
        QString title;
        MessageBoxStyle style;
        QString owner; // the owner's objectName, "<none>" without one
    };
    struct ShellCall {
        QString owner;
        QString verb;
        QString file;
        QString parameters;
        QString directory;
        ShowCommand show = ShowCommand::Hide;
    };

    // --- The script ------------------------------------------------------
    QString programDir;
    QString userConfigDir; // empty: the configuration stays in programDir
    SystemKind kind = SystemKind::Windows;
    QMap<QString, QString> executables; // name -> path found on the search path
    OtherCopy previousInstance = OtherCopy::None;
    QDate todayDate = QDate(2026, 12, 13);
    QSize screen = QSize(1024, 768);
    QStringList fonts{QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("Sans")};
    std::optional<QString> windowsDir = QStringLiteral("C:\\WINDOWS");
    ShellResult shellResult{true, 42};
    bool commandLineStarts = true;
    std::deque<MessageAnswer> messageBoxAnswers;          // default: OK
    std::deque<std::optional<QString>> openAnswers;       // default: cancel
    std::deque<std::optional<QString>> saveAnswers;       // default: cancel
    std::deque<std::optional<std::int32_t>> colorAnswers; // default: cancel
    QStringList windowTitles;
    std::optional<std::vector<ProcessEntry>> processes = std::vector<ProcessEntry>{};
    std::map<std::uint32_t, std::optional<std::vector<ModuleEntry>>> modules;
    QMap<QString, RegistryValue> registry; // key "root\\path\\name"
    // Where the system information tool is on a system of kind Unix; on
    // Windows it is found in `registry` as the real system finds it.
    std::optional<QString> unixSystemInformationTool;
    QMap<QString, std::vector<OpenWithProgram>> programs; // by MIME type
    // Runs inside messageBox before it answers, e.g. to check what the user sees.
    std::function<void(const QString& text, const QString& title)> onMessageBox;

    // --- What happened ---------------------------------------------------
    std::vector<Call> calls; // every call, in order
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<ShellCall> shellCalls;
    bool exited = false;
    int exitCode = -1;
    bool trayPresent = false;
    QString trayTooltip;
    std::function<void(TrayEvent)> trayCallback;

    // Calls with this name, in order.
    std::vector<Call> callsNamed(const QString& name) const;
    int count(const QString& name) const { return int(callsNamed(name).size()); }
    void clearCalls() {
        calls.clear();
        messageBoxes.clear();
        shellCalls.clear();
    }

    // --- Platform --------------------------------------------------------
    QString programDirectory() const override { return programDir; }
    QString userConfigDirectory() const override { return userConfigDir; }
    OtherCopy previousInstanceRunning() override;
    void exitProcess(int code) override;
    QDate today() const override { return todayDate; }
    SystemKind systemKind() const override { return kind; }
    QString findExecutable(const QString& name) const override { return executables.value(name); }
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
    QSize screenSize() const override { return screen; }
    QStringList screenFonts() const override { return fonts; }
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
    void record(const QString& name, QStringList args = {});
};

} // namespace tavrel
