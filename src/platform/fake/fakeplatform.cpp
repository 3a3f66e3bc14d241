#include "platform/fake/fakeplatform.h"

#include "core/tools/sysinfo.h"

#include <QObject>
#include <QWidget>

namespace tavrel {

namespace {
QString nameOf(const QWidget* w) {
    return w ? w->objectName() : QStringLiteral("<none>");
}
QString num(long long v) {
    return QString::number(v);
}

template <typename T> T takeFront(std::deque<T>& queue, T fallback) {
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    }
    return fallback;
}

QString layerName(WindowLayer layer) {
    switch (layer) {
    case WindowLayer::Normal:
        return QStringLiteral("normal");
    case WindowLayer::Topmost:
        return QStringLiteral("topmost");
    case WindowLayer::Bottom:
        return QStringLiteral("bottom");
    }
    return {};
}
} // namespace

std::vector<FakePlatform::Call> FakePlatform::callsNamed(const QString& name) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

void FakePlatform::record(const QString& name, QStringList args) {
    calls.push_back({name, std::move(args)});
}

OtherCopy FakePlatform::previousInstanceRunning() {
    record(QStringLiteral("previousInstanceRunning"));
    return previousInstance;
}

void FakePlatform::exitProcess(int code) {
    record(QStringLiteral("exitProcess"), {num(code)});
    exited = true;
    exitCode = code;
}

ShellResult FakePlatform::shellExecute(QWidget* owner, const QString& verb, const QString& file,
                                       const QString& parameters, const QString& directory,
                                       ShowCommand show) {
    record(QStringLiteral("shellExecute"),
           {nameOf(owner), verb, file, parameters, directory, num(int(show))});
    shellCalls.push_back({nameOf(owner), verb, file, parameters, directory, show});
    return shellResult;
}

bool FakePlatform::startProgram(const QString& program, const QStringList& arguments, ShowCommand show) {
    record(QStringLiteral("startProgram"), QStringList{program, num(int(show))} + arguments);
    return commandLineStarts;
}

bool FakePlatform::startCommandLine(const QString& commandLine, ShowCommand show) {
    record(QStringLiteral("startCommandLine"), {commandLine, num(int(show))});
    return commandLineStarts;
}

std::optional<QString> FakePlatform::windowsDirectory() {
    record(QStringLiteral("windowsDirectory"));
    return windowsDir;
}

MessageAnswer FakePlatform::messageBox(QWidget* owner, const QString& text, const QString& title,
                                       MessageBoxStyle style) {
    record(QStringLiteral("messageBox"), {text, title, nameOf(owner)});
    messageBoxes.push_back({text, title, style, nameOf(owner)});
    if (onMessageBox) onMessageBox(text, title);
    return takeFront(messageBoxAnswers, MessageAnswer::Ok);
}

std::optional<QString> FakePlatform::openFileDialog(QWidget* owner, const FileDialogRequest& r) {
    record(QStringLiteral("openFileDialog"),
           {r.title, r.filter, r.initialDirectory, r.fileName, nameOf(owner)});
    return takeFront(openAnswers, std::optional<QString>());
}

std::optional<QString> FakePlatform::saveFileDialog(QWidget* owner, const FileDialogRequest& r) {
    record(QStringLiteral("saveFileDialog"),
           {r.title, r.filter, r.initialDirectory, r.fileName, nameOf(owner)});
    return takeFront(saveAnswers, std::optional<QString>());
}

std::optional<std::int32_t> FakePlatform::colorDialog(QWidget* owner) {
    record(QStringLiteral("colorDialog"), {nameOf(owner)});
    return takeFront(colorAnswers, std::optional<std::int32_t>());
}

void FakePlatform::setWindowLayer(QWidget* window, WindowLayer layer) {
    record(QStringLiteral("setWindowLayer"), {nameOf(window), layerName(layer)});
}

void FakePlatform::minimizeWindow(QWidget* window) {
    record(QStringLiteral("minimizeWindow"), {nameOf(window)});
}

void FakePlatform::startWindowDrag(QWidget* window) {
    record(QStringLiteral("startWindowDrag"), {nameOf(window)});
}

void FakePlatform::keepOutOfTaskbar(QWidget* window) {
    record(QStringLiteral("keepOutOfTaskbar"), {nameOf(window)});
}

QStringList FakePlatform::topLevelWindowTitles() {
    record(QStringLiteral("topLevelWindowTitles"));
    return windowTitles;
}

void FakePlatform::addTrayIcon(QWidget* owner, const QString& tooltip,
                               std::function<void(TrayEvent)> onEvent) {
    record(QStringLiteral("addTrayIcon"), {nameOf(owner), tooltip});
    if (trayPresent) return;
    trayPresent = true;
    trayTooltip = tooltip;
    trayCallback = std::move(onEvent);
}

void FakePlatform::removeTrayIcon() {
    record(QStringLiteral("removeTrayIcon"));
    trayPresent = false;
    trayCallback = nullptr;
}

std::optional<std::vector<ProcessEntry>> FakePlatform::processSnapshot() {
    record(QStringLiteral("processSnapshot"));
    return processes;
}

std::optional<std::vector<ModuleEntry>> FakePlatform::moduleSnapshot(std::uint32_t processId) {
    record(QStringLiteral("moduleSnapshot"), {num(processId)});
    const auto it = modules.find(processId);
    if (it == modules.end()) return std::nullopt;
    return it->second;
}

std::optional<QString> FakePlatform::systemInformationTool() {
    record(QStringLiteral("systemInformationTool"));
    if (kind != SystemKind::Windows) return unixSystemInformationTool;
    const QString command = systemInformationCommand(*this);
    if (command.isEmpty()) return std::nullopt;
    return command;
}

std::optional<RegistryValue> FakePlatform::registryValue(std::uint32_t root, const QString& keyPath,
                                                         const QString& valueName) {
    const QString key = num(root) + QLatin1Char('\\') + keyPath + QLatin1Char('\\') + valueName;
    record(QStringLiteral("registryValue"), {num(root), keyPath, valueName});
    const auto it = registry.constFind(key);
    if (it == registry.constEnd()) return std::nullopt;
    return *it;
}

std::vector<OpenWithProgram> FakePlatform::programsFor(const QString& mimeType, const QString& extension) {
    record(QStringLiteral("programsFor"), {mimeType, extension});
    return programs.value(mimeType);
}

} // namespace tavrel
