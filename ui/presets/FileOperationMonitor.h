#pragma once

#include "core/session/IFileProgressNotifier.h"

#include <QObject>
#include <QString>

namespace Kestrune::UI {

// Follows one preset export or import for the view that started it: whether it runs, how
// far it got, and the text of an error. Not running with progress 100 reads as done.
class FileOperationMonitor : public QObject, public Kestrune::Core::IFileProgressNotifier
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)

public:
    static constexpr int Complete = 100;

    explicit FileOperationMonitor(QObject* parent = nullptr);

    bool running() const;
    int progress() const;

    void started() override;
    void finished() override;
    void progress(quint8 percent) override;
    // Leaves the running flag and the progress as they are.
    void error(Kestrune::Core::FileProgressError error) override;

signals:
    void runningChanged();
    void progressChanged();
    void fileOperationError(const QString& error_string);

private:
    void setProgress(int progress);

    bool m_running = false;
    int m_progress = 0;
};

} // namespace Kestrune::UI
