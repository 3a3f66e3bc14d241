#pragma once

#include "platform/platform.h"

#include <QString>

class QWidget;

namespace tavrel {

// Hands an address or file to the shell with the verb "open". When the
// system cannot open it (no browser, mail program or viewer set up, a
// missing file), says so in one short message with the address to copy,
// instead of doing nothing visible. True when the shell took it.
bool openThroughShell(Platform& platform, QWidget* owner, const QString& target, const QString& directory,
                      ShowCommand show);

} // namespace tavrel
