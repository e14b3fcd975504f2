#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

// An X server of its own (Xvfb) for a test that drives a program's window with input events:
// no other test's window covers it or takes its pointer and keyboard, and its screen is as
// large as asked. The server runs as long as the object lives.
class VirtualDisplay
{
public:
    explicit VirtualDisplay(const QSize& screen);
    ~VirtualDisplay();

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The display name (":<number>"), empty when no server could be started.
    QString name() const { return m_name; }
    bool started() const { return !m_name.isEmpty(); }
    // Ends the server under its clients by the signal given (SIGTERM: the server ends;
    // SIGKILL: it is gone at once, as a dropped remote session leaves its clients); true once
    // it has ended.
    bool end(int signalNumber);

private:
    bool start(int number, const QSize& screen);

    QProcess m_server;
    QString m_name;
};
