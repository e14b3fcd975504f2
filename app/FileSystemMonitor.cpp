/*
 * Fills a storage model from a volume source and refills it on each mount table notification. The
 * public constructor plugs in Qt's list of mounted volumes and starts the watch; the other one
 * takes a source and watches nothing. Both fill the model once at construction, and refresh() then
 * logs the difference and replaces the list.
 */
#include "app/FileSystemMonitor.h"

#include <QSet>
#include <QSocketNotifier>
#include <QStorageInfo>

// The kernel marks the mount table exceptional whenever a mount comes or goes.
const char* const FileSystemMonitor::MountTable = "/proc/self/mounts";

namespace {
QSet<QString> rootPaths(const QList<StorageModel::Volume>& volumes)
{
    QSet<QString> paths;
    for (const StorageModel::Volume& volume : volumes)
        paths.insert(volume.rootPath);
    return paths;
}
} // namespace

FileSystemMonitor::FileSystemMonitor(QObject* parent)
    : FileSystemMonitor(&FileSystemMonitor::mountedVolumes, parent)
{
    watchMountTable();
}

FileSystemMonitor::FileSystemMonitor(VolumeSource volumes, QObject* parent)
    : QObject(parent)
    , m_volumeSource(std::move(volumes))
    , m_model(this)
{
    if (m_volumeSource)
        m_model.setVolumes(m_volumeSource());
}

// The body runs before the members are destroyed, so the notifier goes while the file whose
// descriptor it watches is still open.
FileSystemMonitor::~FileSystemMonitor()
{
    delete m_notifier;
}

StorageModel* FileSystemMonitor::storageModel()
{
    return &m_model;
}

QList<StorageModel::Volume> FileSystemMonitor::mountedVolumes()
{
    QList<StorageModel::Volume> volumes;
    const auto mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& storage : mounted) {
        if (storage.isValid() && storage.isReady())
            volumes << StorageModel::Volume{storage.rootPath(), storage.displayName()};
    }
    return volumes;
}

void FileSystemMonitor::refresh()
{
    // An empty std::function would throw when called, so without a source the model stays as it
    // is.
    if (!m_volumeSource)
        return;
    const QList<StorageModel::Volume> volumes = m_volumeSource();
    // Compared by root path before the model is overwritten: {/, /a} becoming {/, /b} logs /b as
    // mounted and /a as removed. The model is set even if the paths are equal, as a display name
    // may differ.
    const QSet<QString> before = rootPaths(m_model.volumes());
    const QSet<QString> after = rootPaths(volumes);
    for (const QString& path : after - before)
        qInfo("FileSystemMonitor: volume mounted: %s", qPrintable(path));
    for (const QString& path : before - after)
        qInfo("FileSystemMonitor: volume removed: %s", qPrintable(path));
    m_model.setVolumes(volumes);
}

void FileSystemMonitor::watchMountTable()
{
    m_mountTable.setFileName(QString::fromLatin1(MountTable));
    if (!m_mountTable.open(QIODevice::ReadOnly)) {
        qWarning("FileSystemMonitor: cannot watch the mounted volumes: %s", qPrintable(m_mountTable.errorString()));
        return;
    }
    // The file stays open as a member because the notifier needs its descriptor; if opening
    // failed, m_notifier stays null.
    m_notifier = new QSocketNotifier(m_mountTable.handle(), QSocketNotifier::Exception);
    connect(m_notifier, &QSocketNotifier::activated, this, &FileSystemMonitor::refresh);
}
