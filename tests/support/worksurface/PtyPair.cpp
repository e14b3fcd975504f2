/*
 * Opens a pseudo-terminal pair, puts its line into raw mode and moves bytes through the master
 * end. Reading needs the non-blocking master set up by the constructor, since it polls between
 * runs of the event loop. If no pair can be opened, both descriptors are -1 and reads and writes
 * do nothing.
 */
#include "tests/support/worksurface/PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Cooked mode would echo bytes back and translate or act on control bytes, which would alter
    // binary frames.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
}

void PtyPair::writeToSlave(const QByteArray& bytes)
{
    if (m_master >= 0)
        (void)::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QByteArray PtyPair::readFromSlave(int minimum, int timeoutMs)
{
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (m_master >= 0) {
        char buffer[512];
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count > 0) {
            received.append(buffer, static_cast<int>(count));
            continue;
        }
        // Looked at only once the master is drained, so the result can exceed minimum; after a
        // timeout it may be shorter.
        if (received.size() >= minimum || timer.elapsed() > timeoutMs)
            break;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return received;
}
