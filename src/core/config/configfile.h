#pragma once

#include "core/config/settingsrecord.h"
#include "core/files/atomicfile.h"

#include <QString>
#include <QStringList>

namespace tavrel::config {

// The configuration file as the program found it at start.
struct Loaded {
    // The settings the program runs with: what the file holds, with
    // defaults in place of what could not be read or used.
    SettingsRecord record;
    // What the reader found wrong with the file (lines missing, colours that
    // are not numbers, a file that cannot be read); empty for a sound file.
    QStringList problems;
    // The fields whose value could not be used and were reset.
    QStringList reset;
    // What the user calls every setting that was read with a default value
    // or reset ("字体大小", "菜单颜色"), in line order, each once.
    QStringList resetLabels;
    // The file could not be read at all.
    bool unreadable = false;
};

// The one short message shown at start when settings were reset, naming
// them; an empty text for a sound file.
QString resetNotice(const Loaded& loaded);

// Reads the configuration file at `path`. Only a regular file is opened: a
// folder, FIFO or device reads as a file that cannot be read.
Loaded load(const QString& path);

// Writes the record to `path` whole or not at all (see files::writeWhole).
files::WriteResult save(const QString& path, const SettingsRecord& record);

} // namespace tavrel::config
