#pragma once

#include "app/StorageModel.h"

#include <QFile>
#include <QObject>

#include <functional>

class QSocketNotifier;

// Keeps the storage model current: watches the system's mount table and reads the
// mounted volumes again whenever a volume comes or goes.
class FileSystemMonitor : public QObject
{
    Q_OBJECT

public:
    using VolumeSource = std::function<QList<StorageModel::Volume>()>;

    static const char* const MountTable;

    explicit FileSystemMonitor(QObject* parent = nullptr);
    // The seam of the tests: their volume list and nothing watched; refresh() reads it again.
    FileSystemMonitor(VolumeSource volumes, QObject* parent = nullptr);
    ~FileSystemMonitor() override;

    StorageModel* storageModel();

    // The mounted volumes that are ready, as Qt's storage information lists them.
    static QList<StorageModel::Volume> mountedVolumes();

public slots:
    void refresh();

private:
    void watchMountTable();

    VolumeSource m_volumeSource;
    StorageModel m_model;
    QFile m_mountTable;
    QSocketNotifier* m_notifier = nullptr;
};
