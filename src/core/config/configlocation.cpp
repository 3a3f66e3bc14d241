#include "core/config/configlocation.h"

#include "core/files/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace tavrel::config {

namespace {

// Copies the installed default to the user's folder. The copy is written
// whole or not at all: a cut-off file would stop every later start.
bool copyDefault(const QString& from, const QString& to) {
    QFile source(from);
    if (!QFileInfo(from).isFile() || !source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || bytes.isEmpty()) return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) return false;
    return files::writeWhole(to, bytes).ok();
}

} // namespace

QString userConfigDirectory() {
#ifdef Q_OS_WIN
    // AppDataLocation is the roaming folder on Windows; AppConfigLocation
    // would be the local one.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
}

bool directoryWritable(const QString& directory) {
    if (directory.isEmpty() || !QFileInfo(directory).isDir()) return false;
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".tavrel-XXXXXX")));
    return probe.open(); // removed again when `probe` goes
}

QString configurationPath(const QString& programDirectory, const QString& userDirectory,
                          bool programDirectoryWritable) {
    const QString installed = QDir(programDirectory).filePath(kConfigFileName);
    if (programDirectoryWritable || userDirectory.isEmpty()) return installed;
    const QString own = QDir(userDirectory).filePath(kConfigFileName);
    if (QFileInfo::exists(own) || copyDefault(installed, own)) return own;
    return installed;
}

QString configurationPath(const QString& programDirectory, const QString& userDirectory) {
    return configurationPath(programDirectory, userDirectory, directoryWritable(programDirectory));
}

} // namespace tavrel::config
