#pragma once

#include "core/tools/systemtools.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavrel {

// How a command starts another program: through the shell (a file or an
// address handed to the system's "open"), or as a program with a list of
// arguments. Never as a command line built from paths, so a path with
// quotes or blanks stays one argument.
struct Launch {
    enum class Kind { None, Shell, Program };
    Kind kind = Kind::None;
    QString file;          // Shell: the file or address; Program: the program
    QStringList arguments; // Program only

    bool operator==(const Launch&) const = default;
};

// The full path of a program found on the search path, or an empty text.
using FindExecutable = std::function<QString(const QString& name)>;

// The help command: on Windows the shell opens 帮助.chm; elsewhere the first
// CHM viewer found gets the file as its one argument, and without one the
// shell opens the same guide as HTML (help/index.html).
Launch helpLaunch(bool windows, const QString& programDirectory, const FindExecutable& find);

// A tool of the tools menu: on Windows from the Windows directory (or its
// fixed path), through the shell or as a program; elsewhere the first of the
// desktop's counterparts found on the search path. Kind::None when there is
// none.
Launch toolLaunch(SystemTool tool, bool windows, const QString& windowsDirectory, const FindExecutable& find);

// The one command line Windows needs to start `program` with `arguments`,
// quoted so that the program's C runtime splits it back into exactly these
// arguments (the rules of CommandLineToArgvW). The program's name is always
// quoted: "C:\Program Files\x.exe" can never start C:\Program.exe.
QString windowsCommandLine(const QString& program, const QStringList& arguments);

} // namespace tavrel
