#pragma once

#include <QByteArray>
#include <QStringList>

namespace tavrel::x11 {

// Titles of the X server's top-level windows, top of the stacking order
// first, mapped or not, empty titles included. A window manager's frame
// counts with the title of the client it holds. Empty when no X server can
// be reached (Wayland alone, no display).
QStringList topLevelWindowTitles(const char* display = nullptr);

// Sets a window's WM_CLASS, instance and class both `name`: window managers
// and taskbars name and group the window by it (and match it to the desktop
// entry's StartupWMClass). `connection` is the xcb connection that owns it.
void setWindowClass(void* connection, quint32 window, const QByteArray& name);

// True when an X server answers at `display` (nullptr: $DISPLAY).
bool canConnect(const char* display = nullptr);

} // namespace tavrel::x11
