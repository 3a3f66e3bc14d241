#pragma once

#include "core/app/clicheck.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace tavrel::cli {

// What the command line asks for.
struct Request {
    enum class Mode {
        Windows, // start the windows (no arguments, or files to look up)
        Lookup,  // --lookup TEXT
        File,    // --file PATH
        Check,   // --check PATH
        Scan,    // --scan FOLDER
        Help,    // --help
        Version, // --version
        Usage,   // anything the program does not understand
    };
    Mode mode = Mode::Windows;
    // The text of --lookup, or the path of --file, --check or --scan.
    QString value;
    // --db FILE; empty for the program directory's data.kxs.
    QString database;
    // --json
    bool json = false;
    // Windows: existing files named as plain arguments (what a desktop's
    // "open with" passes); the main window looks them up as if dropped on
    // its input box.
    QStringList openFiles;
    // Usage: what was wrong, with control characters made visible.
    QString error;
};

// Reads the arguments (without the program name). Every option the program
// knows is in one table in cli.cpp; anything else, and any plain argument
// that is not an existing file, is a usage error. Options of the windowing
// system (-platform, -style, ...) are not options of this program.
Request parse(const QStringList& arguments);

// The usage text printed by --help and after a usage error.
QString usage();

// Runs a request other than Mode::Windows: prints the text the output panel
// would show (UTF-8, CR LF inside, one newline after it), the check or scan,
// the usage text, or the version. Returns 0 when a record was found, 1 for
// any other panel text, 2 for a usage error or a database that cannot be
// used (--check and --scan: see the usage text).
int run(const Request& request, const QString& programDirectory, QTextStream& out, QTextStream& err,
        const Environment& env = {});
// Parses and runs; Mode::Windows counts as a usage error here.
int run(const QStringList& arguments, const QString& programDirectory, QTextStream& out, QTextStream& err,
        const Environment& env = {});

// Prints "tavrel: MESSAGE" and the usage text to `err`; returns 2.
int usageError(QTextStream& err, const QString& message);

// Text for a terminal: every control character but the CR LF that ends the
// program's own lines is shown as a visible escape.
QString terminalText(const QString& text);

} // namespace tavrel::cli
