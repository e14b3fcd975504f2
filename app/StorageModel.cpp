/*
 * Serves the volumes as a flat list that is replaced as a whole; whether a row is internal is
 * worked out from its path at each read.
 */
#include "app/StorageModel.h"

const char* const StorageModel::InternalVolumePath = "/media/sda3";

int StorageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_volumes.size();
}

QVariant StorageModel::data(const QModelIndex& index, int role) const
{
    // Turns away an invalid, out-of-range or foreign index, so that at() below stays within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Volume& volume = m_volumes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case DisplayNameRole:
        return volume.displayName;
    case RootPathRole:
        return volume.rootPath;
    case IsInternalRole:
        return isInternal(volume.rootPath);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> StorageModel::roleNames() const
{
    return {{RootPathRole, "rootPath"}, {DisplayNameRole, "displayName"}, {IsInternalRole, "isInternal"}};
}

QList<StorageModel::Volume> StorageModel::volumes() const
{
    return m_volumes;
}

void StorageModel::setVolumes(const QList<Volume>& volumes)
{
    // Order counts in this comparison. Returning early spares the views a reset, which would make
    // them rebuild their rows.
    if (volumes == m_volumes)
        return;
    beginResetModel();
    m_volumes = volumes;
    endResetModel();
}

bool StorageModel::isInternal(const QString& rootPath)
{
    // An exact match: "/media/sda3/" would not count as internal.
    return rootPath == QLatin1String(InternalVolumePath);
}
