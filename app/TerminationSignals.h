#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a request to quit the event loop in order. Without a window
// the program has no other way to be told to stop, and by default a signal ends it without
// clearing the session's crash-recovery state or waiting for the database thread to write
// what is queued.
// The handler only writes the signal's number into a pipe (all a signal handler may safely
// do); the read end is watched once listen() is called, and read whenever events are
// processed: by the event loop, and during start-up by the session load, which processes
// events before the loop runs. The program keeps the request, so that it is not lost to a
// loop that does not run yet. The handler also raises the process-wide stop request, which
// work that holds the event loop up meanwhile (reading a file the user chose) looks at; it
// is cleared when the handlers go.
// SIGXFSZ is ignored meanwhile: a write past the file-size limit then fails with EFBIG ("File
// too large"), which the writer reports and recovers from (an export leaves the earlier file
// as it was), instead of ending the program with its new file left half written.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; they stay installed until this object is destroyed.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return m_installed; }
    // Starts reading the pipe.
    void listen();

signals:
    // In the thread of this object, once per signal delivered; the program quits its loop.
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    static void handle(int signalNumber);

    bool m_installed = false;
    QSocketNotifier* m_notifier = nullptr;
};
