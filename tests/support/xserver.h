#pragma once

#include <QProcess>
#include <QString>

namespace tavrel::test {

// A private X server (Xvfb) for one test. The server picks a free display
// number itself and tells it through a pipe (-displayfd), so no test guesses
// a number another server may hold. Optionally a window manager runs on it.
class XServer {
  public:
    // Starts Xvfb with one screen of the given size; check running().
    explicit XServer(const QString& screenSize = QStringLiteral("640x480x24"));
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether Xvfb is installed at all (tests skip without it).
    static bool available();
    bool running() const { return !m_display.isEmpty(); }
    // The display name, e.g. ":3".
    QString display() const { return m_display; }
    // Starts a window manager (an executable on the search path) with its
    // arguments on this server; false when it cannot be started.
    bool startWindowManager(const QString& program, const QStringList& arguments = {});

  private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

} // namespace tavrel::test
