#include "core/files/renamefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {

bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot rename without replacing: a hard link fails
    // when the target exists, so link, then drop the old name.
    struct stat info {};
    if (::lstat(source.constData(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) {
        if (::link(source.constData(), target.constData()) != 0) return false;
        return ::unlink(source.constData()) == 0;
    }
    // A folder cannot be linked; test, then rename.
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) return false;
    return std::rename(source.constData(), target.constData()) == 0;
}

} // namespace tavrel
