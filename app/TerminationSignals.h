#pragma once

#include <QObject>

#include <array>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into an orderly quit of the event loop. Without a window the
// program has no other way to be told to stop, and a signal ends it without clearing the
// session's crash-recovery state or waiting for the database thread to write what is queued.
// The handler only writes the signal's number into a pipe (all a signal handler may safely
// do); the read end is watched by the event loop, so a signal that arrives during start-up
// is acted on as soon as the loop runs.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; they stay installed until this object is destroyed.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return m_installed; }

signals:
    // In the thread of this object, once per signal delivered; quit() of the application
    // follows at once.
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    static void handle(int signalNumber);

    bool m_installed = false;
    QSocketNotifier* m_notifier = nullptr;
};
