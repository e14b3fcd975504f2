#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The mounted, ready storage volumes for the scene ("storageModel"), with the console's
// internal volume marked. FileSystemMonitor keeps it current.
class StorageModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        RootPathRole = Qt::UserRole + 1,
        DisplayNameRole,
        IsInternalRole,
    };

    struct Volume
    {
        QString rootPath;
        QString displayName;

        bool operator==(const Volume& other) const
        {
            return rootPath == other.rootPath && displayName == other.displayName;
        }
    };

    static const char* const InternalVolumePath;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<Volume> volumes() const;
    // Replaces the rows; an unchanged list leaves the model alone.
    void setVolumes(const QList<Volume>& volumes);

    static bool isInternal(const QString& rootPath);

private:
    QList<Volume> m_volumes;
};
