#pragma once

#include "core/session/IFileProgressNotifier.h"

#include <QObject>
#include <QString>

namespace Kestrune::UI {

// Follows one preset export or import for the view that started it: whether it runs, how
// far it got, and the text of an error. Not running with progress 100 and not failed reads
// as done.
class FileOperationMonitor : public QObject, public Kestrune::Core::IFileProgressNotifier
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
    // An error was reported since the operation started (an unopened file has no start).
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // That error: some presets were left out, the others were done.
    Q_PROPERTY(bool presetsLeftOut READ presetsLeftOut NOTIFY failedChanged)
    // What went wrong in the user's words, beside the error text.
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY failedChanged)

public:
    static constexpr int Complete = 100;

    explicit FileOperationMonitor(QObject* parent = nullptr);

    bool running() const;
    int progress() const;
    bool failed() const;
    bool presetsLeftOut() const;
    QString errorDetail() const;

    void started() override;
    void finished() override;
    void progress(quint8 percent) override;
    // Leaves the running flag and the progress as they are; the operation has failed.
    void error(Kestrune::Core::FileProgressError error, const QString& detail) override;

signals:
    void runningChanged();
    void progressChanged();
    void fileOperationError(const QString& error_string);
    void failedChanged();

private:
    void setProgress(int progress);
    void setFailure(bool failed, bool presetsLeftOut, const QString& detail);

    bool m_running = false;
    int m_progress = 0;
    bool m_failed = false;
    bool m_presetsLeftOut = false;
    QString m_errorDetail;
};

} // namespace Kestrune::UI
