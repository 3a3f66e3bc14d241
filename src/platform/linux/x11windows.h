#pragma once

#include <QByteArray>
#include <QStringList>

#include <xcb/xcb.h>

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

// Asks the window manager to minimise (iconify) a mapped window, the
// ICCCM way (WM_CHANGE_STATE). Unlike Qt's own minimising, this leaves the
// window's WM_HINTS alone: Qt marks them "start iconic" and never takes the
// mark back when the user restores the window from the taskbar, so a window
// hidden and shown again later would come back minimised.
void iconify(xcb_connection_t* connection, xcb_window_t window);

// Asks the window manager to leave a window out of the taskbar and the
// pager (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER), on the
// given connection so that the wish reaches the server before the window
// is mapped: set on the unmapped window, sent as a request on a mapped one.
void skipTaskbar(xcb_connection_t* connection, xcb_window_t window);

} // namespace tavrel::x11
