#include "platform/windows/windowsplatform.h"

#include "core/config/configlocation.h"
#include "core/tools/launch.h"
#include "core/tools/sysinfo.h"
#include "platform/qtdialogs.h"

#include "platform/windows/win32api.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tavrel {

namespace {

HWND handleOf(QWidget* widget) {
    return widget ? reinterpret_cast<HWND>(widget->winId()) : nullptr;
}

// The handle of the top-level window that holds the widget, as owner of
// what the system shows on its behalf.
HWND ownerHandle(QWidget* owner) {
    return owner ? handleOf(owner->window()) : nullptr;
}

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

// A local path with native separators; an address ("https://...",
// "mailto:...") is left as it is. A drive letter is not a scheme.
QString shellPath(const QString& path) {
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    if (colon > 1) {
        const QString scheme = path.left(colon);
        bool isScheme = scheme.at(0).isLetter();
        for (QChar c : scheme)
            isScheme = isScheme && (c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                                    c == QLatin1Char('.'));
        if (isScheme) return path;
    }
    return QDir::toNativeSeparators(path);
}

// An icon handle for the notification area, made from the window's icon
// (or the application's) at the size the system uses there; owned by the
// caller. Nothing when neither has a picture.
HICON trayIconFrom(QWidget* owner) {
    QIcon icon = owner ? owner->window()->windowIcon() : QIcon();
    if (icon.isNull()) icon = QApplication::windowIcon();
    if (icon.isNull()) return nullptr;
    const int size = GetSystemMetrics(SM_CXSMICON);
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (pixmap.isNull()) return nullptr;
    return pixmap.toImage().toHICON();
}

} // namespace

WindowsPlatform::WindowsPlatform() = default;

WindowsPlatform::~WindowsPlatform() {
    removeTrayIcon();
}

QString WindowsPlatform::programDirectory() const {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString WindowsPlatform::userConfigDirectory() const {
    return QDir::toNativeSeparators(config::userConfigDirectory());
}

OtherCopy WindowsPlatform::previousInstanceRunning() {
    return win32::previousInstanceRunning() ? OtherCopy::Running : OtherCopy::None;
}

void WindowsPlatform::exitProcess(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    // The marker goes with the process; an icon left in the notification
    // area would stay there until the mouse passes over it.
    removeTrayIcon();
    std::_Exit(code);
}

QDate WindowsPlatform::today() const {
    return QDate::currentDate();
}

QString WindowsPlatform::findExecutable(const QString& name) const {
    return QStandardPaths::findExecutable(name);
}

ShellResult WindowsPlatform::shellExecute(QWidget* owner, const QString& verb, const QString& file,
                                          const QString& parameters, const QString& directory,
                                          ShowCommand show) {
    const INT_PTR result =
        win32::shellExecute(ownerHandle(owner), wide(verb), wide(shellPath(file)), wide(parameters),
                            wide(QDir::toNativeSeparators(directory)), int(show));
    // The shell's codes up to 32 are its errors.
    return ShellResult{result > 32, int(result)};
}

bool WindowsPlatform::startCommandLine(const QString& commandLine, ShowCommand show) {
    return win32::startCommandLine(wide(commandLine), int(show));
}

bool WindowsPlatform::startProgram(const QString& program, const QStringList& arguments, ShowCommand show) {
    // Windows takes one command line; it is quoted so that the program gets
    // back exactly these arguments.
    return !program.isEmpty() &&
           win32::startCommandLine(wide(windowsCommandLine(program, arguments)), int(show));
}

std::optional<QString> WindowsPlatform::windowsDirectory() {
    const std::optional<std::wstring> directory = win32::windowsDirectory();
    if (!directory) return std::nullopt;
    return QString::fromStdWString(*directory);
}

MessageAnswer WindowsPlatform::messageBox(QWidget* owner, const QString& text, const QString& title,
                                          MessageBoxStyle style) {
    UINT flags = style.buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (style.icon == MessageIcon::Information) flags |= MB_ICONINFORMATION;
    const int button = win32::messageBox(ownerHandle(owner), wide(text), wide(title), flags);
    return button == IDOK ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<QString> WindowsPlatform::openFileDialog(QWidget* owner, const FileDialogRequest& r) {
    return qtdialogs::openFile(owner, r);
}

std::optional<QString> WindowsPlatform::saveFileDialog(QWidget* owner, const FileDialogRequest& r) {
    return qtdialogs::saveFile(owner, r);
}

std::optional<std::int32_t> WindowsPlatform::colorDialog(QWidget* owner) {
    return qtdialogs::colour(owner);
}

QSize WindowsPlatform::screenSize() const {
    return qtdialogs::screenSize();
}

QStringList WindowsPlatform::screenFonts() const {
    return qtdialogs::screenFonts();
}

void WindowsPlatform::setWindowLayer(QWidget* window, WindowLayer layer) {
    if (!window) return;
    // A window not yet shown also gets Qt's own hint: showing it later
    // activates it, which would undo a layer set on its handle alone.
    if (!window->isVisible()) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, layer == WindowLayer::Topmost);
        window->setWindowFlag(Qt::WindowStaysOnBottomHint, layer == WindowLayer::Bottom);
    }
    win32::Layer native = win32::Layer::Normal;
    if (layer == WindowLayer::Topmost)
        native = win32::Layer::Topmost;
    else if (layer == WindowLayer::Bottom)
        native = win32::Layer::Bottom;
    win32::setWindowLayer(handleOf(window), native);
}

void WindowsPlatform::minimizeWindow(QWidget* window) {
    if (!window) return;
    if (!window->isVisible()) {
        window->showMinimized();
        return;
    }
    win32::minimizeWindow(handleOf(window));
}

void WindowsPlatform::startWindowDrag(QWidget* window) {
    if (window) win32::startWindowDrag(handleOf(window->window()));
}

void WindowsPlatform::keepOutOfTaskbar(QWidget*) {
    // A tool window (Qt::Tool, WS_EX_TOOLWINDOW) has no taskbar button.
}

QStringList WindowsPlatform::topLevelWindowTitles() {
    QStringList titles;
    for (const std::wstring& title : win32::topLevelWindowTitles())
        titles << QString::fromStdWString(title);
    return titles;
}

void WindowsPlatform::addTrayIcon(QWidget* owner, const QString& tooltip,
                                  std::function<void(TrayEvent)> onEvent) {
    if (m_tray && m_tray->present()) return;
    if (!m_tray) m_tray = std::make_unique<win32::TrayIcon>();
    HICON icon = trayIconFrom(owner);
    const bool made = icon != nullptr;
    if (!made) icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    m_tray->add(icon, wide(tooltip), [onEvent = std::move(onEvent)](int mouseMessage) {
        if (!onEvent) return;
        onEvent(mouseMessage == WM_LBUTTONUP   ? TrayEvent::LeftButtonUp
                : mouseMessage == WM_RBUTTONUP ? TrayEvent::RightButtonUp
                                               : TrayEvent::Other);
    });
    m_trayIcon = made ? icon : nullptr;
}

void WindowsPlatform::removeTrayIcon() {
    if (m_tray) m_tray->remove();
    if (m_trayIcon) {
        DestroyIcon(static_cast<HICON>(m_trayIcon));
        m_trayIcon = nullptr;
    }
}

std::optional<std::vector<ProcessEntry>> WindowsPlatform::processSnapshot() {
    const auto snapshot = win32::processSnapshot();
    if (!snapshot) return std::nullopt;
    std::vector<ProcessEntry> out;
    out.reserve(snapshot->size());
    for (const win32::ProcessEntry& p : *snapshot)
        out.push_back({std::uint32_t(p.processId), QString::fromStdWString(p.exeFile)});
    return out;
}

std::optional<std::vector<ModuleEntry>> WindowsPlatform::moduleSnapshot(std::uint32_t processId) {
    // Every entry as the system gives it: the owner test is the caller's.
    const auto snapshot = win32::moduleSnapshot(DWORD(processId));
    if (!snapshot) return std::nullopt;
    std::vector<ModuleEntry> out;
    out.reserve(snapshot->size());
    for (const win32::ModuleEntry& m : *snapshot)
        out.push_back({std::uint32_t(m.processId), QString::fromStdWString(m.exePath)});
    return out;
}

std::optional<QString> WindowsPlatform::systemInformationTool() {
    const QString command = systemInformationCommand(*this);
    if (command.isEmpty()) return std::nullopt;
    return command;
}

std::optional<RegistryValue> WindowsPlatform::registryValue(std::uint32_t root, const QString& keyPath,
                                                            const QString& valueName) {
    const auto value = win32::registryValue(win32::predefinedKey(root), wide(keyPath), wide(valueName));
    if (!value) return std::nullopt;
    return RegistryValue{std::uint32_t(value->type),
                         QByteArray(value->data.data(), qsizetype(value->data.size()))};
}

std::vector<OpenWithProgram> WindowsPlatform::programsFor(const QString&, const QString& extension) {
    std::vector<OpenWithProgram> programs;
    for (const win32::AssociatedProgram& p : win32::associatedPrograms(wide(extension)))
        programs.push_back({QString::fromStdWString(p.name), p.isDefault});
    return programs;
}

} // namespace tavrel

#include "platform/native.h"

namespace tavrel {
std::unique_ptr<Platform> makeNativePlatform() {
    return std::make_unique<WindowsPlatform>();
}

QString displayProblem() {
    // A desktop is always there for a Windows program.
    return {};
}

void writeStandardStreams(const QString& out, const QString& err) {
    const QByteArray outBytes = out.toUtf8();
    const QByteArray errBytes = err.toUtf8();
    win32::writeStandard(win32::StandardStream::Output,
                         std::string_view(outBytes.constData(), outBytes.size()));
    win32::writeStandard(win32::StandardStream::Error,
                         std::string_view(errBytes.constData(), errBytes.size()));
}
} // namespace tavrel
