#include "core/files/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavrel::files {

namespace {

// The system's reason for the last failure: errno when it says something,
// otherwise the file's own error text.
QString reasonOf(int error, const QFileDevice& file) {
    if (error != 0) return QString::fromLocal8Bit(std::strerror(error));
    return file.errorString();
}

bool diskFull(int error) {
#ifdef EDQUOT
    if (error == EDQUOT) return true;
#endif
    return error == ENOSPC || error == EFBIG;
}

WriteResult failure(QSaveFile& file, WriteStep step, int error) {
    WriteResult result;
    result.failed = step;
    result.reason = diskFull(error) ? QStringLiteral("磁盘空间不足") : reasonOf(error, file);
    // The temporary file goes; the target keeps its old bytes.
    file.cancelWriting();
    file.commit();
    return result;
}

#ifndef Q_OS_WIN
// Gives the temporary file the target's owner and mode. The owner is only
// changed where the system allows it (as root, or to our own group); the
// mode is copied after it, since a change of owner may clear set-id bits.
bool copyModeAndOwner(int fd, const QString& target) {
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0) return true; // a new file
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Not permitted: the file becomes ours, as any file we create would.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}
#endif

} // namespace

QString WriteResult::describe() const {
    QString step;
    switch (failed) {
    case WriteStep::None:
        return {};
    case WriteStep::Open:
        step = QStringLiteral("无法创建文件");
        break;
    case WriteStep::Write:
    case WriteStep::Flush:
        step = QStringLiteral("写入失败");
        break;
    case WriteStep::Mode:
        step = QStringLiteral("无法设置文件权限");
        break;
    case WriteStep::Sync:
        step = QStringLiteral("无法写入磁盘");
        break;
    case WriteStep::Commit:
        step = QStringLiteral("无法替换原文件");
        break;
    }
    return reason.isEmpty() ? step : step + QStringLiteral("（") + reason + QStringLiteral("）");
}

WriteResult writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        WriteResult result;
        result.failed = WriteStep::Open;
        result.reason = reasonOf(errno, file);
        return result;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) return failure(file, WriteStep::Write, errno);
    // QSaveFile::commit() does not look at a flush that fails while it
    // closes, and would put a short or empty file in place: flush first.
    errno = 0;
    if (!file.flush()) return failure(file, WriteStep::Flush, errno);
#ifndef Q_OS_WIN
    // On Windows commit() itself flushes the file's buffers to the disk.
    if (const int fd = file.handle(); fd >= 0) {
        errno = 0;
        if (!copyModeAndOwner(fd, path)) return failure(file, WriteStep::Mode, errno);
        errno = 0;
        if (::fsync(fd) != 0) return failure(file, WriteStep::Sync, errno);
    }
#endif
    errno = 0;
    if (!file.commit()) {
        WriteResult result;
        result.failed = WriteStep::Commit;
        result.reason = reasonOf(errno, file);
        return result;
    }
    return {};
}

} // namespace tavrel::files
