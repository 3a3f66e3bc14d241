#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel::files {

// The step of a file write that went wrong.
enum class WriteStep {
    None,   // nothing: the file was written
    Open,   // the temporary file beside the target could not be made
    Write,  // the bytes were not taken
    Flush,  // the bytes did not reach the file (a full disk shows up here)
    Mode,   // the old file's mode could not be given to the new one
    Sync,   // the system did not put them on the disk
    Commit, // the temporary file could not take the target's place
};

// What a write did. On any failure the target is as it was before.
struct WriteResult {
    WriteStep failed = WriteStep::None;
    // The system's reason, for example "No space left on device".
    QString reason;

    bool ok() const { return failed == WriteStep::None; }
    // A short Chinese text for the user: what failed and why.
    QString describe() const;
};

// Replaces the file at `path` with `bytes`, whole or not at all. The bytes go
// to a temporary file beside the target, are flushed and checked, synced to
// the disk, given the old file's mode (and owner, where the system lets us),
// and only then take the target's place. A target the user may not write is
// refused and left alone; so is every target after any failure.
WriteResult writeWhole(const QString& path, const QByteArray& bytes);

} // namespace tavrel::files
