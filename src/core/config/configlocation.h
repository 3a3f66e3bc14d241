#pragma once

#include <QString>

namespace tavrel::config {

// The application name that names the user's configuration folder, the
// window class and the desktop entry. Set before anything asks for a path.
inline const QString kApplicationName = QStringLiteral("Tavrel");

// The configuration file's name, in the program directory or the user's folder.
inline const QString kConfigFileName = QStringLiteral("程序配置.kxp");

// The user's own configuration folder: ~/.config/Tavrel on Linux
// ($XDG_CONFIG_HOME honoured), %APPDATA%\Tavrel (roaming) on Windows.
// Needs the application name kApplicationName and no organisation name.
QString userConfigDirectory();

// True when a new file can be created in `directory` (tried, not guessed:
// a folder's permission bits do not tell on every system).
bool directoryWritable(const QString& directory);

// The configuration file the program reads at start and writes at exit.
// A writable program directory keeps it beside the executable. Otherwise it
// lives in `userDirectory`; when the user has none yet, the program
// directory's default is copied there first. When that copy cannot be made
// (no default, or the user's folder cannot be written), the default in the
// program directory is used as it is and the write at exit reports the
// failure.
QString configurationPath(const QString& programDirectory, const QString& userDirectory,
                          bool programDirectoryWritable);
QString configurationPath(const QString& programDirectory, const QString& userDirectory);

} // namespace tavrel::config
