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

void FileOperationMonitor::started()
{
    m_running = true;
    emit runningChanged();
    setProgress(0);
}

void FileOperationMonitor::finished()
{
    setProgress(Complete);
    m_running = false;
    emit runningChanged();
}

void FileOperationMonitor::progress(quint8 percent)
{
    setProgress(percent);
}

void FileOperationMonitor::error(Kestrune::Core::FileProgressError error)
{
    switch (error) {
    case Kestrune::Core::FileProgressError::UnableToOpenFile:
        emit fileOperationError(QStringLiteral("Unable to open file"));
        break;
    case Kestrune::Core::FileProgressError::InvalidFileFormat:
        emit fileOperationError(QStringLiteral("The fileformat of the file was not valid"));
        break;
    default:
        emit fileOperationError(QStringLiteral("Unknown file operation error"));
        break;
    }
}

void FileOperationMonitor::setProgress(int progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

} // namespace Kestrune::UI
