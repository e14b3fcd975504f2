#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair in place of a section's serial port: the link under test opens
// the slave's path, the test reads and writes the master. The test keeps a slave
// descriptor open too, so the master never sees the far end hang up, and can read the
// line settings through it.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool valid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    int slave() const { return m_slave; }

    void writeToSlave(const QByteArray& bytes);
    // What has arrived at the master, waiting (running the event loop) up to the timeout
    // for at least minimum bytes.
    QByteArray readFromSlave(int minimum, int timeoutMs = 2000);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
