#pragma once

#include "core/check/openwith.h"

#include <QString>

#include <vector>

namespace tavrel {

// The applications the desktop registers for a MIME type (its .desktop files
// and mimeapps.list, read through GIO): the default first, then the others
// that the desktop would list, each once. Names are the Chinese ones a
// .desktop file carries (Name[zh_CN], then Name[zh]), else the name GIO shows.
std::vector<OpenWithProgram> gioProgramsFor(const QString& mimeType);

} // namespace tavrel
