#pragma once

#include "core/check/openwith.h"

#include <QByteArray>
#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tavrel {

// Show commands of a shell launch or a started command line.
enum class ShowCommand : int { Hide = 0, ShowNormal = 1, Show = 5 };

// How a message box looks: its buttons and its icon.
enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Information };
struct MessageBoxStyle {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Information;
    bool operator==(const MessageBoxStyle&) const = default;
};
// The program's usual box: the information icon and one OK button.
inline constexpr MessageBoxStyle kInformationBox{};
// One OK button and no icon.
inline constexpr MessageBoxStyle kPlainBox{MessageButtons::Ok, MessageIcon::None};
// OK and Cancel with the information icon.
inline constexpr MessageBoxStyle kOkCancelBox{MessageButtons::OkCancel, MessageIcon::Information};
// The button that closed a message box.
enum class MessageAnswer { Ok, Cancel };

// The shell's answer to a launch: whether it started, and the system's own
// code for the record.
struct ShellResult {
    bool started = false;
    int systemCode = 0;
};

// The kind of system the program runs on: on Windows the tools and the
// system information tool are found where Windows keeps them; elsewhere the
// desktop's counterparts are looked up by name.
enum class SystemKind { Windows, Unix };

// What the single-copy check found.
enum class OtherCopy {
    None,       // no other copy runs for this user; this one holds the marker
    Running,    // another copy runs
    CannotTell, // no marker could be made anywhere: treat as another copy
};

// The layer of a window among the other windows.
enum class WindowLayer { Normal, Topmost, Bottom };

// A file dialog request. `filter` is in the form "名称|*.txt|名称|*.*".
struct FileDialogRequest {
    QString title;
    QString filter;
    QString initialDirectory;
    QString fileName;
};

struct ProcessEntry {
    std::uint32_t processId = 0;
    QString exeFile; // executable name
    bool operator==(const ProcessEntry&) const = default;
};

struct ModuleEntry {
    std::uint32_t processId = 0;
    QString exePath; // full path of the module file
    bool operator==(const ModuleEntry&) const = default;
};

// A registry value as stored: its type and raw bytes.
struct RegistryValue {
    std::uint32_t type = 0; // 1 REG_SZ, 4 REG_DWORD, ...
    QByteArray data;
};
inline constexpr std::uint32_t kHkeyLocalMachine = 0x80000002;

// Mouse events a tray icon reports.
enum class TrayEvent { LeftButtonUp, RightButtonUp, Other };

// Every call the windows make to the operating system that Qt does not make
// portable, or whose arguments a test must see. Handed to the windows by
// reference; tests pass the recording fake.
class Platform {
  public:
    virtual ~Platform() = default;

    // --- The process -----------------------------------------------------
    // The directory that holds the executable (and its companion files).
    virtual QString programDirectory() const = 0;
    // The user's own configuration folder, used when the program directory
    // cannot be written (an installed program).
    virtual QString userConfigDirectory() const = 0;
    // Whether another copy of the program runs for this user. The first
    // call takes the per-user marker that later copies see; a copy that
    // crashed leaves no marker behind. When no marker can be made, the
    // answer is CannotTell, never None.
    virtual OtherCopy previousInstanceRunning() = 0;
    // Ends the process at once, without running any other handler. The
    // recording fake returns, so callers must return right after it.
    virtual void exitProcess(int code) = 0;
    // Today's date on this machine.
    virtual QDate today() const = 0;
    virtual SystemKind systemKind() const = 0;
    // The full path of a program found on the search path, or an empty text.
    virtual QString findExecutable(const QString& name) const = 0;

    // --- The shell -------------------------------------------------------
    // Hands a file or address to the shell with a verb ("open").
    virtual ShellResult shellExecute(QWidget* owner, const QString& verb, const QString& file,
                                     const QString& parameters, const QString& directory,
                                     ShowCommand show) = 0;
    // Starts a command line as a new process; false when it did not start.
    virtual bool startCommandLine(const QString& commandLine, ShowCommand show) = 0;
    // Starts a program with a list of arguments, each passed as it is (no
    // command line is built from paths); false when it did not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments, ShowCommand show) = 0;
    // The Windows directory (for example C:\WINDOWS), or nothing where
    // the system has none or the call fails.
    virtual std::optional<QString> windowsDirectory() = 0;

    // --- Dialogs ---------------------------------------------------------
    // A message box; returns the button the user closed it with.
    virtual MessageAnswer messageBox(QWidget* owner, const QString& text, const QString& title,
                                     MessageBoxStyle style) = 0;
    // Open and save dialogs: the chosen path, or nothing when cancelled.
    virtual std::optional<QString> openFileDialog(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileDialog(QWidget* owner, const FileDialogRequest& request) = 0;
    // The colour dialog: a colour 0x00BBGGRR, or nothing when cancelled.
    virtual std::optional<std::int32_t> colorDialog(QWidget* owner) = 0;

    // --- Windows ---------------------------------------------------------
    // Screen size in device-independent pixels.
    virtual QSize screenSize() const = 0;
    // The names of the screen fonts, in the order the system lists them.
    virtual QStringList screenFonts() const = 0;
    virtual void setWindowLayer(QWidget* window, WindowLayer layer) = 0;
    virtual void minimizeWindow(QWidget* window) = 0;
    // Lets the system move the window with the mouse while the left button
    // is held, as if its title bar had been pressed.
    virtual void startWindowDrag(QWidget* window) = 0;
    // Keeps a window out of the taskbar (only the main window has an
    // entry). Called each time the window is about to be shown, since some
    // systems forget the wish when a window is hidden.
    virtual void keepOutOfTaskbar(QWidget* window) = 0;
    // Titles of the top-level windows in stacking order, top first, empty
    // titles included.
    virtual QStringList topLevelWindowTitles() = 0;

    // --- Tray ------------------------------------------------------------
    // Adds the program's icon to the notification area with a tooltip;
    // `onEvent` receives the mouse events on it. Adding while present
    // changes nothing.
    virtual void addTrayIcon(QWidget* owner, const QString& tooltip,
                             std::function<void(TrayEvent)> onEvent) = 0;
    // Removes the icon; nothing happens when none was added.
    virtual void removeTrayIcon() = 0;

    // --- Processes -------------------------------------------------------
    // A snapshot of the running processes, or nothing when refused.
    virtual std::optional<std::vector<ProcessEntry>> processSnapshot() = 0;
    // The modules loaded by one process, or nothing when refused.
    virtual std::optional<std::vector<ModuleEntry>> moduleSnapshot(std::uint32_t processId) = 0;

    // --- System information ---------------------------------------------
    // The command line that starts the system's information tool, or nothing
    // where there is none (Windows finds it in the registry; other systems
    // offer the desktop's own program).
    virtual std::optional<QString> systemInformationTool() = 0;

    // --- Registry --------------------------------------------------------
    // Reads a value; nothing when the key or the value cannot be read (or
    // the system has no registry).
    virtual std::optional<RegistryValue> registryValue(std::uint32_t root, const QString& keyPath,
                                                       const QString& valueName) = 0;

    // --- File types ------------------------------------------------------
    // The programs installed here that open files of a MIME type (Linux
    // desktops register by type) or with an extension without the dot
    // (Windows registers by extension): the default first, by their Chinese
    // display names where they have them. Empty when there are none.
    virtual std::vector<OpenWithProgram> programsFor(const QString& mimeType, const QString& extension) = 0;
};

} // namespace tavrel
