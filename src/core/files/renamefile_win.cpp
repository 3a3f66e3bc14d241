#include "core/files/renamefile.h"

#include <windows.h>

namespace tavrel {

bool renameNoReplace(const QString& from, const QString& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    return MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()), 0) !=
           0;
}

} // namespace tavrel
