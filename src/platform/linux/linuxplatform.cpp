#include "platform/linux/linuxplatform.h"
#include "platform/linux/gioprograms.h"

#include "core/config/configlocation.h"
#include "core/files/gbk.h"
#include "platform/linux/x11windows.h"
#include "platform/qtdialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tavrel {

namespace {
// The X11 connection and window of a top-level widget, or nothing when the
// program does not run on X11. QWidget::winId() can name a window that Qt
// has already replaced (after a change of window flags); the QWindow knows
// the current one.
struct X11Window {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
};
std::optional<X11Window> x11Window(QWidget* widget) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !widget) return std::nullopt;
    if (!widget->windowHandle()) widget->winId();
    QWindow* handle = widget->windowHandle();
    if (!handle) return std::nullopt;
    return X11Window{x11->connection(), xcb_window_t(handle->winId())};
}

constexpr const char* kSkipsTaskbar = "_tavrel_skipsTaskbar";

// Asks for a window to stay out of the taskbar each time it is shown: once
// before it is mapped, which keeps it out from the start, and once more when
// it is first exposed, because Qt makes a new native window at that moment
// when the window's stay-on-top flag has changed.
class SkipTaskbarFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        auto* window = static_cast<QWindow*>(watched);
        if (x11 && event->type() == QEvent::Show) {
            m_exposedSinceShow = false;
            x11::skipTaskbar(x11->connection(), xcb_window_t(window->winId()));
        } else if (x11 && event->type() == QEvent::Expose && !m_exposedSinceShow && window->isExposed()) {
            m_exposedSinceShow = true;
            x11::skipTaskbar(x11->connection(), xcb_window_t(window->winId()));
        }
        return false;
    }

  private:
    bool m_exposedSinceShow = false;
};

// The codes the Windows shell gives for these outcomes, kept for the record.
constexpr ShellResult kShellOk{true, 42};
constexpr ShellResult kShellFileNotFound{false, 2};
} // namespace

// Gives every X window of the program the class "Tavrel" as soon as it is
// created, before it is shown. Qt would take the instance name from the
// executable's file name ("tavrel"), which some taskbars show.
class LinuxPlatform::WindowClassNamer : public QObject {
  public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            auto* window = qobject_cast<QWindow*>(object);
            auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
            auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
            if (window && x11)
                x11::setWindowClass(x11->connection(), quint32(window->winId()),
                                    QCoreApplication::applicationName().toUtf8());
        }
        return false;
    }
};

LinuxPlatform::LinuxPlatform() {
    // The command line runs without a GUI application: nothing to name there.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_windowClassNamer = std::make_unique<WindowClassNamer>();
        gui->installEventFilter(m_windowClassNamer.get());
    }
}
LinuxPlatform::~LinuxPlatform() = default;

QString LinuxPlatform::programDirectory() const {
    return QCoreApplication::applicationDirPath();
}

QString LinuxPlatform::userConfigDirectory() const {
    return config::userConfigDirectory();
}

QStringList LinuxPlatform::instanceLockPaths() {
    const QString name = QStringLiteral("tavrel-%1.lock").arg(getuid());
    QStringList folders;
    folders << QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (cache.isEmpty() && !qEnvironmentVariableIsEmpty("HOME"))
        cache = QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath(QStringLiteral(".cache"));
    folders << cache << QDir::tempPath();
    QStringList paths;
    for (const QString& folder : std::as_const(folders))
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) paths << QDir(folder).filePath(name);
    paths.removeDuplicates();
    return paths;
}

OtherCopy LinuxPlatform::previousInstanceRunning() {
    if (m_instanceLock) return OtherCopy::None;
    for (const QString& path : instanceLockPaths()) {
        auto lock = std::make_unique<QLockFile>(path);
        // A lock is stale only when the process that holds it is gone, never
        // because of its age: a copy may run for weeks.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_instanceLock = std::move(lock);
            return OtherCopy::None;
        }
        if (lock->error() == QLockFile::LockFailedError) return OtherCopy::Running;
        // This place cannot hold a marker (not writable, taken by something
        // else): try the next one.
    }
    return OtherCopy::CannotTell;
}

void LinuxPlatform::exitProcess(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_instanceLock) m_instanceLock->unlock();
    std::_Exit(code);
}

QDate LinuxPlatform::today() const {
    return QDate::currentDate();
}

QString LinuxPlatform::findExecutable(const QString& name) const {
    return QStandardPaths::findExecutable(name);
}

ShellResult LinuxPlatform::shellExecute(QWidget*, const QString& verb, const QString& file,
                                        const QString& parameters, const QString& directory, ShowCommand) {
    if (verb != QLatin1String("open") || file.isEmpty()) return kShellFileNotFound;
    const QUrl url(file, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        return QDesktopServices::openUrl(url) ? kShellOk : kShellFileNotFound;

    QFileInfo info(file);
    if (info.isRelative() && !directory.isEmpty()) info = QFileInfo(QDir(directory).filePath(file));
    if (!info.exists()) return kShellFileNotFound;
    if (info.isFile() && info.isExecutable()) {
        const bool started =
            QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters),
                                    directory.isEmpty() ? info.absolutePath() : directory);
        return started ? kShellOk : kShellFileNotFound;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kShellOk
                                                                                   : kShellFileNotFound;
}

bool LinuxPlatform::startCommandLine(const QString& commandLine, ShowCommand) {
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

bool LinuxPlatform::startProgram(const QString& program, const QStringList& arguments, ShowCommand) {
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

std::optional<QString> LinuxPlatform::windowsDirectory() {
    return std::nullopt;
}

MessageAnswer LinuxPlatform::messageBox(QWidget* owner, const QString& text, const QString& title,
                                        MessageBoxStyle style) {
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    // An address in a message can be selected and copied, as Ctrl+C copies a
    // message box's text on Windows.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setIcon(style.icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
    const bool okCancel = style.buttons == MessageButtons::OkCancel;
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    if (okCancel) box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<QString> LinuxPlatform::openFileDialog(QWidget* owner, const FileDialogRequest& r) {
    return qtdialogs::openFile(owner, r);
}

std::optional<QString> LinuxPlatform::saveFileDialog(QWidget* owner, const FileDialogRequest& r) {
    return qtdialogs::saveFile(owner, r);
}

std::optional<std::int32_t> LinuxPlatform::colorDialog(QWidget* owner) {
    return qtdialogs::colour(owner);
}

QSize LinuxPlatform::screenSize() const {
    return qtdialogs::screenSize();
}

QStringList LinuxPlatform::screenFonts() const {
    return qtdialogs::screenFonts();
}

void LinuxPlatform::setWindowLayer(QWidget* window, WindowLayer layer) {
    if (!window) return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, layer == WindowLayer::Topmost);
    window->setWindowFlag(Qt::WindowStaysOnBottomHint, layer == WindowLayer::Bottom);
    if (visible) window->show();
    if (layer == WindowLayer::Bottom && visible) window->lower();
}

void LinuxPlatform::minimizeWindow(QWidget* window) {
    if (!window) return;
    if (const auto x11 = x11Window(window); x11 && window->isVisible() && !window->isMinimized()) {
        // The window manager minimises the window and Qt follows its state.
        x11::iconify(x11->connection, x11->window);
        return;
    }
    window->showMinimized();
}

void LinuxPlatform::startWindowDrag(QWidget* window) {
    if (window && window->windowHandle()) window->windowHandle()->startSystemMove();
}

void LinuxPlatform::keepOutOfTaskbar(QWidget* window) {
    // Elsewhere than on X11 the tool-window flag is all there is.
    if (!window || !x11Window(window)) return;
    // The wish must reach the server after Qt has made the native window
    // (it makes a new one when the window's flags change) and before the
    // window is mapped: that is when the QWindow is told it will be shown.
    QWindow* handle = window->windowHandle();
    if (!handle->property(kSkipsTaskbar).toBool()) {
        handle->setProperty(kSkipsTaskbar, true);
        handle->installEventFilter(new SkipTaskbarFilter(handle));
    }
    // Already on the screen: ask at once.
    if (window->isVisible())
        if (const auto x11 = x11Window(window)) x11::skipTaskbar(x11->connection, x11->window);
}

QStringList LinuxPlatform::topLevelWindowTitles() {
    return x11::topLevelWindowTitles();
}

void LinuxPlatform::addTrayIcon(QWidget* owner, const QString& tooltip,
                                std::function<void(TrayEvent)> onEvent) {
    if (m_tray) return;
    m_tray = std::make_unique<QSystemTrayIcon>(owner ? owner->windowIcon() : QIcon());
    m_tray->setToolTip(tooltip);
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, m_tray.get(),
                     [onEvent](QSystemTrayIcon::ActivationReason reason) {
                         if (!onEvent) return;
                         if (reason == QSystemTrayIcon::Trigger)
                             onEvent(TrayEvent::LeftButtonUp);
                         else if (reason == QSystemTrayIcon::Context)
                             onEvent(TrayEvent::RightButtonUp);
                         else
                             onEvent(TrayEvent::Other);
                     });
    m_tray->show();
}

void LinuxPlatform::removeTrayIcon() {
    if (!m_tray) return;
    m_tray->hide();
    m_tray.reset();
}

std::optional<std::vector<ProcessEntry>> LinuxPlatform::processSnapshot() {
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) return std::nullopt;
    std::vector<std::pair<std::uint32_t, QString>> found;
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        bool ok = false;
        const uint pid = name.toUInt(&ok);
        if (!ok) continue;
        QString exe =
            QFileInfo(QFile::symLinkTarget(proc.filePath(name + QStringLiteral("/exe")))).fileName();
        if (exe.isEmpty()) {
            QFile comm(proc.filePath(name + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly)) exe = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        if (exe.isEmpty()) continue; // the process ended while being read
        found.emplace_back(pid, exe);
    }
    std::sort(found.begin(), found.end());
    std::vector<ProcessEntry> out;
    out.reserve(found.size());
    for (auto& [pid, exe] : found)
        out.push_back({pid, exe});
    return out;
}

std::optional<std::vector<ModuleEntry>> LinuxPlatform::moduleSnapshot(std::uint32_t processId) {
    const std::uint32_t pid = processId == 0 ? std::uint32_t(getpid()) : processId;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<ModuleEntry> out;
    QSet<QString> seen;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // "start-end perms offset dev inode path": only files mapped as code
        // (an "x" in the permissions) are modules; data files mapped for
        // reading (fonts, locale archives) are not.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields.at(1).contains('x')) continue;
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash)).trimmed();
        if (seen.contains(path)) continue;
        seen.insert(path);
        out.push_back({pid, path});
    }
    return out;
}

std::optional<QString> LinuxPlatform::systemInformationTool() {
    // The desktop's own system information program, when one is installed.
    for (const char* name : {"hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return std::nullopt;
}

std::optional<RegistryValue> LinuxPlatform::registryValue(std::uint32_t, const QString&, const QString&) {
    return std::nullopt; // there is no registry here
}

} // namespace tavrel

#include "platform/native.h"

namespace tavrel {
std::vector<OpenWithProgram> LinuxPlatform::programsFor(const QString& mimeType, const QString&) {
    return gioProgramsFor(mimeType);
}

std::unique_ptr<Platform> makeNativePlatform() {
    return std::make_unique<LinuxPlatform>();
}

QString displayProblem() {
    // The windowing platform Qt will use: QT_QPA_PLATFORM's first choice
    // (before any ":options" or ";fallback"), else the X server.
    QString name = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    name = name.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
    if (name == QLatin1String("offscreen") || name.startsWith(QLatin1String("minimal")))
        return QStringLiteral("QT_QPA_PLATFORM=%1 不显示任何窗口，本程序不以这种方式启动图形界面").arg(name);
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (name.startsWith(QLatin1String("wayland")))
        return wayland ? QString() : QStringLiteral("没有可用的图形显示（未设置 WAYLAND_DISPLAY）");
    if (!name.isEmpty() && name != QLatin1String("xcb")) return {}; // eglfs, linuxfb, vnc: their own screens
    if (x11::canConnect()) return {};
    if (name.isEmpty() && wayland) return {};
    return qEnvironmentVariableIsEmpty("DISPLAY")
               ? QStringLiteral("没有可用的图形显示（未设置 DISPLAY 或 WAYLAND_DISPLAY）")
               : QStringLiteral("无法连接图形显示 %1").arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
}

void writeStandardStreams(const QString& out, const QString& err) {
    const QByteArray outBytes = out.toUtf8();
    const QByteArray errBytes = err.toUtf8();
    std::fwrite(outBytes.constData(), 1, std::size_t(outBytes.size()), stdout);
    std::fflush(stdout);
    std::fwrite(errBytes.constData(), 1, std::size_t(errBytes.size()), stderr);
    std::fflush(stderr);
}
} // namespace tavrel
