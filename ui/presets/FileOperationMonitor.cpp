/*
 * Turns the callbacks of a file operation into properties and signals a view can bind to.
 * started() clears an earlier failure and resets the progress, progress(percent) moves it,
 * finished() completes it, and error() records a failure and sends its text. The last state stays
 * readable until the next operation starts.
 */
#include "ui/presets/FileOperationMonitor.h"

namespace Kestrune::UI {

FileOperationMonitor::FileOperationMonitor(QObject* parent)
    : QObject(parent)
{
}

bool FileOperationMonitor::running() const
{
    return m_running;
}

int FileOperationMonitor::progress() const
{
    return m_progress;
}

bool FileOperationMonitor::failed() const
{
    return m_failed;
}

bool FileOperationMonitor::presetsLeftOut() const
{
    return m_presetsLeftOut;
}

QString FileOperationMonitor::errorDetail() const
{
    return m_errorDetail;
}

void FileOperationMonitor::started()
{
    // A new operation: the failure of the one before is no longer its state.
    setFailure(false, false, QString());
    // Announced before the progress is reset, so a slot on runningChanged can still read the
    // progress of the operation before.
    m_running = true;
    emit runningChanged();
    setProgress(0);
}

void FileOperationMonitor::finished()
{
    // The progress reaches 100 before the running flag drops, so a view woken by runningChanged
    // finds the finished state complete.
    setProgress(Complete);
    m_running = false;
    emit runningChanged();
}

void FileOperationMonitor::progress(quint8 percent)
{
    setProgress(percent);
}

void FileOperationMonitor::error(Kestrune::Core::FileProgressError error, const QString& detail)
{
    // Set before the text goes out, so that whoever shows it finds the detail.
    setFailure(true, error == Kestrune::Core::FileProgressError::PresetsLeftOut, detail);
    switch (error) {
    case Kestrune::Core::FileProgressError::UnableToOpenFile:
        emit fileOperationError(QStringLiteral("Unable to open file"));
        break;
    case Kestrune::Core::FileProgressError::InvalidFileFormat:
        emit fileOperationError(QStringLiteral("The file format of the file was not valid"));
        break;
    case Kestrune::Core::FileProgressError::PresetsLeftOut:
        emit fileOperationError(QStringLiteral("Some presets were left out"));
        break;
    case Kestrune::Core::FileProgressError::UnableToWriteFile:
        emit fileOperationError(QStringLiteral("Unable to write file"));
        break;
    // Other codes still count as failures, since the state was set before the switch; only the
    // text is general.
    default:
        emit fileOperationError(QStringLiteral("Unknown file operation error"));
        break;
    }
}

void FileOperationMonitor::setFailure(bool failed, bool presetsLeftOut, const QString& detail)
{
    // The three values share one signal. A second error of the same kind but with another detail
    // is therefore announced, while started() after a run without failure emits nothing.
    if (m_failed == failed && m_presetsLeftOut == presetsLeftOut && m_errorDetail == detail)
        return;
    m_failed = failed;
    m_presetsLeftOut = presetsLeftOut;
    m_errorDetail = detail;
    emit failedChanged();
}

void FileOperationMonitor::setProgress(int progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

} // namespace Kestrune::UI
