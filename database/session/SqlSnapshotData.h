#pragma once

#include "core/session/ISnapshotData.h"

#include <QMutex>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table Snapshot. Used from the GUI thread and from recall workers, so the
// values are guarded; signals go out after the lock is released.
class SqlSnapshotData : public KestruneCore::ISnapshotData
{
    Q_OBJECT

public:
    SqlSnapshotData(quint64 id, quint16 number);
    explicit SqlSnapshotData(const Kestrune::Database::SqLiteRow& row);

    // Every column, named as in the statements (":name"), the id included.
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    quint64 id() const override;
    quint16 number() const override;
    void setNumber(quint16 number) override;
    QString name() const override;
    void setName(const QString& name) override;
    QString note() const override;
    void setNote(const QString& note) override;
    bool hasUnsavedChanges() const override;
    void setHasUnsavedChanges(bool hasUnsavedChanges) override;
    Kestrune::Core::GpoSnapshotBehaviour gpoSnapshotBehaviour() const override;
    void setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour behaviour) override;

private:
    template <typename T>
    bool store(T& field, const T& value);

    mutable QMutex m_mutex;
    const quint64 m_id;
    quint16 m_number;
    QString m_name;
    QString m_note;
    bool m_hasUnsavedChanges = false;
    Kestrune::Core::GpoSnapshotBehaviour m_gpoSnapshotBehaviour = Kestrune::Core::GpoSnapshotBehaviour::GpoNone;
};

} // namespace KestruneDatabase
