#pragma once

#include "core/check/openwith.h"
#include "core/lookup/report.h"

#include <QJsonObject>
#include <QString>

class QTextStream;

namespace tavrel {

class ExtensionStore;

namespace cli {

// What the command line needs from outside the core: the system's registry
// of programs, and whether standard error is a terminal (for progress).
struct Environment {
    OpenWithQuery programs;
    bool errorIsTerminal = false;
};

// The panel text of a dropped file: the report, and after one empty line the
// 文件检查 block when the file can be read and `withCheck` is set.
QString filePanelText(const QString& reportText, const QString& path, bool withCheck, ExtensionStore* names,
                      const OpenWithQuery& programs);

// The check of a file as JSON, with its path; null when it cannot be read.
QJsonValue fileCheckJson(const QString& path, ExtensionStore* names, const OpenWithQuery& programs);

// The lookup's outcome as JSON: kind, panel text, key and, when found, the
// record's fields.
QJsonObject lookupJson(const LookupOutcome& outcome, ExtensionStore* store);

// `--check PATH`: the block alone (or its JSON). 0 when the file was checked,
// 1 when it cannot be read.
int runCheck(const QString& path, bool json, ExtensionStore* names, const Environment& env, QTextStream& out,
             QTextStream& err);

// `--scan FOLDER`: one line per file that deserves attention, then a
// summary. Walks the folder without holding its list and without following
// links. 0 when nothing deserved attention, 1 otherwise, 2 when the folder
// cannot be read.
int runScan(const QString& folder, bool json, ExtensionStore* names, const Environment& env, QTextStream& out,
            QTextStream& err);

} // namespace cli
} // namespace tavrel
