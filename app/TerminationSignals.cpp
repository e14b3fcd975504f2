/*
 * Carries signals from a handler into Qt through a pipe. The constructor opens the pipe before
 * installing the handlers, handle() writes one byte per signal, and readSignals() empties the pipe
 * and emits a request for each byte. Bytes written before listen() wait in the pipe. The
 * descriptors are global, so a second instance alongside the first installs nothing.
 */
#include "app/TerminationSignals.h"

#include "common/StopRequest.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe of the one installed instance; the handler reaches it through plain ints.
int gReadEnd = -1;
int gWriteEnd = -1;

constexpr int kHandledSignals[] = {SIGTERM, SIGINT};

const char* nameOf(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "signal";
}

} // namespace

void TerminationSignals::handle(int signalNumber)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    // Seen at once by whatever holds the event loop up meanwhile, such as a file being read.
    Kestrune::Common::StopRequest::raise();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a pending quit; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, 1);
    errno = savedErrno;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (gWriteEnd >= 0) {
        qWarning("TerminationSignals: the signal handlers are installed already");
        return;
    }
    int ends[2];
    // Non-blocking ends keep the handler from waiting on a full pipe and let the read loop stop at
    // an empty one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("TerminationSignals: no pipe for the signal handlers: %s", std::strerror(errno));
        return;
    }
    gReadEnd = ends[0];
    gWriteEnd = ends[1];

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kHandledSignals)
        ::sigaction(signalNumber, &action, nullptr);
    ::signal(SIGXFSZ, SIG_IGN);

    m_notifier = new QSocketNotifier(gReadEnd, QSocketNotifier::Read, this);
    // Events processed before listen() must not consume a waiting byte.
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    m_installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!m_installed)
        return;
    // Default handling returns before the pipe closes, so a later signal does not reach a handler
    // whose pipe is gone.
    for (int signalNumber : kHandledSignals)
        ::signal(signalNumber, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    Kestrune::Common::StopRequest::clear();
    // The notifier goes before the descriptor it watches.
    delete m_notifier;
    ::close(gReadEnd);
    ::close(gWriteEnd);
    gReadEnd = -1;
    gWriteEnd = -1;
}

void TerminationSignals::listen()
{
    if (m_notifier)
        m_notifier->setEnabled(true);
}

void TerminationSignals::readSignals()
{
    unsigned char byte = 0;
    while (::read(gReadEnd, &byte, 1) == 1) {
        qInfo("Received %s: shutting down", nameOf(byte));
        emit terminationRequested(byte);
    }
}
