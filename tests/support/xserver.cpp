#include "support/xserver.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <unistd.h>

namespace tavrel::test {

bool XServer::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

XServer::XServer(const QString& screenSize) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    // The child writes the display number to the pipe's write end, which it
    // inherits as descriptor fds[1].
    m_server.setChildProcessModifier([fd = fds[0]] { close(fd); });
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                    QStringLiteral("0"), screenSize, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    close(fds[1]);
    if (!m_server.waitForStarted()) {
        close(fds[0]);
        return;
    }
    QByteArray number;
    char c = 0;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    bool ok = false;
    number.toInt(&ok);
    if (ok) m_display = QLatin1Char(':') + QString::fromLatin1(number);
}

XServer::~XServer() {
    for (QProcess* p : {&m_windowManager, &m_server}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(3000)) p->kill();
        p->waitForFinished(1000);
    }
}

bool XServer::startWindowManager(const QString& program, const QStringList& arguments) {
    if (!running()) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.start(program, arguments);
    return m_windowManager.waitForStarted();
}

} // namespace tavrel::test
