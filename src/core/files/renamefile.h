#pragma once

#include <QString>

namespace tavrel {

// Renames a file or folder, never replacing an existing one, not even when
// another program creates the target at the same moment. False when the
// source is missing, the target exists, or the file system refuses.
bool renameNoReplace(const QString& from, const QString& to);

} // namespace tavrel
