#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <sys/types.h>

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace tavrel::test {

// A private X server (Xvfb on a display number it picks itself) with a light
// window manager on it, for tests of how windows behave under a real window
// manager. Both processes end with the session.
class X11Session {
  public:
    X11Session() = default;
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // Starts the server and the window manager and sets DISPLAY. On failure
    // returns false and says why in `error`.
    bool start(std::string& error);
    const QByteArray& display() const { return m_display; }

  private:
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    QByteArray m_display;
};

// A connection of the test's own to the session's server, to see windows as
// the window manager and the other clients see them, and to drive the
// pointer as a user would (XTest).
class X11Probe {
  public:
    X11Probe();
    ~X11Probe();
    bool ok() const;

    xcb_atom_t atom(const char* name);
    // The atoms in a window's _NET_WM_STATE.
    std::vector<xcb_atom_t> netWmState(xcb_window_t window);
    bool hasState(xcb_window_t window, const char* stateAtom);
    // ICCCM WM_STATE: 0 withdrawn, 1 normal, 3 iconic; -1 when unset.
    int wmState(xcb_window_t window);
    xcb_window_t activeWindow();
    // Map state (0 unmapped, 2 viewable) and parent, for messages.
    QByteArray describe(xcb_window_t window);
    // Where the window's client area lies on the screen.
    QPoint position(xcb_window_t window);
    // Asks the window manager to activate a window as a taskbar would.
    void activateAsTaskbar(xcb_window_t window);

    void movePointer(QPoint to);
    void pressButton(int button);
    void releaseButton(int button);

  private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

} // namespace tavrel::test
