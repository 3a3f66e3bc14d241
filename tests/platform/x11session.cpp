#include "platform/x11session.h"

#include <xcb/xtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tavrel::test {

namespace {

// Starts a program with its output thrown away; `keepFd` stays open in it.
pid_t spawn(const std::vector<std::string>& argv, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

bool windowManagerRunning(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    if (!a) return false;
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, a->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool running = p && xcb_get_property_value_length(p) == 4;
    free(p);
    free(a);
    return running;
}

// Maps a small window and waits for the window manager to give it WM_STATE.
bool takesInAWindow(xcb_connection_t* c, xcb_atom_t wmState, std::chrono::milliseconds patience) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, w);
    xcb_flush(c);
    bool managed = false;
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!managed && std::chrono::steady_clock::now() < until) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, wmState, wmState, 0, 2), nullptr);
        managed = p && xcb_get_property_value_length(p) >= 4;
        free(p);
        if (!managed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    xcb_destroy_window(c, w);
    xcb_flush(c);
    return managed;
}

// The manager announces itself before it has finished starting, and a
// window mapped in that time is never taken in: wait until one is.
bool managesWindows(xcb_connection_t* c) {
    const char name[] = "WM_STATE";
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    if (!a) return false;
    bool managed = false;
    for (int attempt = 0; attempt < 20 && !managed; ++attempt)
        managed = takesInAWindow(c, a->atom, std::chrono::milliseconds(1000));
    free(a);
    return managed;
}

} // namespace

X11Session::~X11Session() {
    stop(m_windowManager);
    stop(m_server);
}

bool X11Session::start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe";
        return false;
    }
    // Xvfb picks a free display number and writes it to the pipe.
    m_server = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        fds[1]);
    close(fds[1]);
    std::string number;
    char ch = 0;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    m_display = QByteArray(":") + QByteArray::fromStdString(number);
    setenv("DISPLAY", m_display.constData(), 1);

    m_windowManager = spawn({"openbox", "--sm-disable"});
    xcb_connection_t* c = xcb_connect(m_display.constData(), nullptr);
    bool ready = false;
    for (int i = 0; i < 400 && !xcb_connection_has_error(c) && !ready; ++i) {
        ready = windowManagerRunning(c);
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ready) ready = managesWindows(c);
    xcb_disconnect(c);
    if (!ready) error = "the window manager did not start";
    return ready;
}

X11Probe::X11Probe() {
    m_connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(m_connection))
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

X11Probe::~X11Probe() {
    xcb_disconnect(m_connection);
}

bool X11Probe::ok() const {
    return m_root != 0;
}

xcb_atom_t X11Probe::atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

std::vector<xcb_atom_t> X11Probe::netWmState(xcb_window_t window) {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    std::vector<xcb_atom_t> out;
    if (p) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
        out.assign(v, v + xcb_get_property_value_length(p) / 4);
    }
    free(p);
    return out;
}

bool X11Probe::hasState(xcb_window_t window, const char* stateAtom) {
    const xcb_atom_t wanted = atom(stateAtom);
    for (xcb_atom_t a : netWmState(window))
        if (a == wanted) return true;
    return false;
}

int X11Probe::wmState(xcb_window_t window) {
    const xcb_atom_t wmStateAtom = atom("WM_STATE");
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, wmStateAtom, wmStateAtom, 0, 2), nullptr);
    int state = -1;
    if (p && xcb_get_property_value_length(p) >= 4)
        state = *static_cast<const int32_t*>(xcb_get_property_value(p));
    free(p);
    return state;
}

xcb_window_t X11Probe::activeWindow() {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t w = 0;
    if (p && xcb_get_property_value_length(p) == 4)
        w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
    free(p);
    return w;
}

QByteArray X11Probe::describe(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    xcb_query_tree_reply_t* t =
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    const QByteArray out =
        "window " + QByteArray::number(window) + " map state " + QByteArray::number(a ? a->map_state : -1) +
        " parent " + QByteArray::number(t ? t->parent : 0) + (t && t->parent == m_root ? " (root)" : "");
    free(a);
    free(t);
    return out;
}

QPoint X11Probe::position(xcb_window_t window) {
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
    const QPoint at = r ? QPoint(r->dst_x, r->dst_y) : QPoint(-1, -1);
    free(r);
    return at;
}

void X11Probe::activateAsTaskbar(xcb_window_t window) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = atom("_NET_ACTIVE_WINDOW");
    ev.data.data32[0] = 2; // the request comes from a pager or taskbar
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(m_connection);
}

void X11Probe::movePointer(QPoint to) {
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(to.x()),
                        int16_t(to.y()), 0);
    xcb_flush(m_connection);
}

void X11Probe::pressButton(int button) {
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

void X11Probe::releaseButton(int button) {
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_flush(m_connection);
}

} // namespace tavrel::test
