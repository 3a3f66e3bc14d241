#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tavrel {

enum class SystemTool {
    Notepad,
    Wordpad,
    Calculator,
    GroupPolicy,
    Services,
    ComputerManagement,
    Explorer,
    CommandPrompt,
    Registry,
    Clipboard,
    DirectX
};

// How each tool of the tools menu is started: on Windows from the Windows
// directory (or a fixed path) through the shell or as a command line; on
// other systems as the first of the desktop's counterparts found on the
// search path. The one table of all of it.
struct SystemToolInfo {
    SystemTool tool;
    QString caption;
    // Windows: the path after the Windows directory, or the whole path when
    // `fixedPath` is set.
    QString windowsPath;
    bool fixedPath = false;
    // Windows: through the shell (.msc consoles and the like) rather than as
    // a command line.
    bool shellLaunch = false;
    // Elsewhere: command lines to try in order; the first word is looked up
    // on the search path.
    QStringList counterparts;
};

const std::vector<SystemToolInfo>& systemTools();
const SystemToolInfo& systemTool(SystemTool tool);

// Programs that show a CHM help file, tried in order where the shell has no
// viewer of its own.
QStringList chmViewers();

} // namespace tavrel
