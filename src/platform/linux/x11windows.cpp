#include "platform/linux/x11windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

namespace tavrel::x11 {

namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

struct Connection {
    xcb_connection_t* c = nullptr;
    ~Connection() {
        if (c) xcb_disconnect(c);
    }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, uint16_t(std::char_traits<char>::length(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// _NET_WM_NAME (UTF-8) when set, else WM_NAME (Latin-1 by the protocol,
// though many programs put UTF-8 there).
QString title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8) {
    if (netWmName != XCB_ATOM_NONE) {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, netWmName, utf8, 0, 1024), nullptr));
        if (r && xcb_get_property_value_length(r.get()) > 0)
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                                     xcb_get_property_value_length(r.get()));
    }
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024), nullptr));
    if (r && xcb_get_property_value_length(r.get()) > 0) {
        const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(r.get())),
                               xcb_get_property_value_length(r.get()));
        const QString utf8Text = QString::fromUtf8(bytes);
        return utf8Text.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8Text;
    }
    return {};
}

} // namespace

QStringList topLevelWindowTitles(const char* display) {
    Connection conn;
    int screenNumber = 0;
    conn.c = xcb_connect(display, &screenNumber);
    if (!conn.c || xcb_connection_has_error(conn.c)) return {};
    const xcb_setup_t* setup = xcb_get_setup(conn.c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) return {};
    const xcb_window_t root = it.data->root;
    const xcb_atom_t netWmName = atom(conn.c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(conn.c, "UTF8_STRING");

    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn.c, xcb_query_tree(conn.c, root), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    QStringList titles;
    // The tree lists the root's children bottom first.
    for (int i = count - 1; i >= 0; --i) {
        QString text = title(conn.c, children[i], netWmName, utf8);
        if (text.isEmpty()) {
            // A frame of the window manager: take the title of the client in it.
            Reply<xcb_query_tree_reply_t> inner(
                xcb_query_tree_reply(conn.c, xcb_query_tree(conn.c, children[i]), nullptr));
            if (inner) {
                const xcb_window_t* kids = xcb_query_tree_children(inner.get());
                for (int k = xcb_query_tree_children_length(inner.get()) - 1; k >= 0 && text.isEmpty(); --k)
                    text = title(conn.c, kids[k], netWmName, utf8);
            }
        }
        titles << text;
    }
    return titles;
}

void setWindowClass(void* connection, quint32 window, const QByteArray& name) {
    auto* c = static_cast<xcb_connection_t*>(connection);
    if (!c || !window) return;
    // Two zero-terminated strings: the instance name, then the class name.
    const QByteArray value = name + '\0' + name + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(value.size()), value.constData());
    xcb_flush(c);
}

bool canConnect(const char* display) {
    Connection connection;
    connection.c = xcb_connect(display, nullptr);
    return connection.c && !xcb_connection_has_error(connection.c);
}

namespace {
void sendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<uint32_t> data) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = type;
    int i = 0;
    for (const uint32_t d : data)
        ev.data.data32[i++] = d;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}
} // namespace

void iconify(xcb_connection_t* c, xcb_window_t window) {
    if (!c || !window) return;
    constexpr uint32_t kIconicState = 3;
    sendToRoot(c, window, atom(c, "WM_CHANGE_STATE"), {kIconicState});
}

void skipTaskbar(xcb_connection_t* c, xcb_window_t window) {
    if (!c || !window) return;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes) return;
    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        // Before mapping, the client owns _NET_WM_STATE: add to what is there.
        xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 2, wanted);
        xcb_flush(c);
    } else {
        constexpr uint32_t kAdd = 1, kFromApplication = 1;
        sendToRoot(c, window, state, {kAdd, wanted[0], wanted[1], kFromApplication});
    }
}

} // namespace tavrel::x11
