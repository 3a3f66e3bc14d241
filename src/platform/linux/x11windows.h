#pragma once

#include <QStringList>

namespace tavrel::x11 {

// Titles of the X server's top-level windows, top of the stacking order
// first, mapped or not, empty titles included. A window manager's frame
// counts with the title of the client it holds. Empty when no X server can
// be reached (Wayland alone, no display).
QStringList topLevelWindowTitles(const char* display = nullptr);

} // namespace tavrel::x11
