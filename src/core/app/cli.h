#pragma once

#include "core/app/clicheck.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace tavrel::cli {

// True when the arguments ask for the command line rather than the windows.
bool wanted(const QStringList& arguments);

// Runs `tavrel --lookup TEXT | --file PATH | --check PATH | --scan FOLDER
// [--json] [--db FILE]`, `--help` or `--version`. `arguments` exclude the program name. Prints the text the
// output panel would show (UTF-8, CR LF inside, one newline after it).
// Returns 0 when a record was found, 1 for any other panel text, 2 for a
// usage error or a database that cannot be used.
int run(const QStringList& arguments, const QString& programDirectory, QTextStream& out, QTextStream& err,
        const Environment& env = {});

} // namespace tavrel::cli
