/*
 * Converts a Snapshot row into an object with mutex-guarded values and back into statement
 * parameters. Setters pass through store(), which compares and assigns in one locked step and
 * tells whether anything changed; dataChanged follows only in that case. The id is fixed at
 * construction and is the one value read without the lock.
 */
#include "database/session/SqlSnapshotData.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <QMutexLocker>

namespace KestruneDatabase {

SqlSnapshotData::SqlSnapshotData(quint64 id, quint16 number)
    : m_id(id)
    , m_number(number)
{
}

// Fills the members directly rather than through the setters, so loading a row emits no
// dataChanged.
SqlSnapshotData::SqlSnapshotData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_number(row.value<unsigned short>("number"))
    , m_name(row.value<QString>("name"))
    , m_note(row.value<QString>("note"))
    , m_hasUnsavedChanges(row.value<bool>("hasUnsavedChanges"))
    , m_gpoSnapshotBehaviour(
          static_cast<Kestrune::Core::GpoSnapshotBehaviour>(row.value<unsigned char>("gpoSnapshotBehaviour")))
{
}

void SqlSnapshotData::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    // One lock spans all the binds, so the parameters show the record at a single moment and not
    // half of a concurrent change.
    QMutexLocker lock(&m_mutex);
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind<unsigned short>(":number", m_number);
    parameters.bind<QString>(":name", m_name);
    parameters.bind<QString>(":note", m_note);
    parameters.bind<bool>(":hasUnsavedChanges", m_hasUnsavedChanges);
    parameters.bind<unsigned char>(":gpoSnapshotBehaviour", static_cast<unsigned char>(m_gpoSnapshotBehaviour));
}

// Returns true only for a real change: storing 3 over 3 gives false and the setter skips
// dataChanged. The lock ends with this call, before the setter emits. QMutex is not recursive by
// default, so a directly connected slot that reads the record back would otherwise block forever.
template <typename T>
bool SqlSnapshotData::store(T& field, const T& value)
{
    QMutexLocker lock(&m_mutex);
    if (field == value)
        return false;
    field = value;
    return true;
}

quint64 SqlSnapshotData::id() const
{
    // Needs no lock because m_id is const.
    return m_id;
}

quint16 SqlSnapshotData::number() const
{
    QMutexLocker lock(&m_mutex);
    return m_number;
}

void SqlSnapshotData::setNumber(quint16 number)
{
    if (store(m_number, number))
        emit dataChanged();
}

QString SqlSnapshotData::name() const
{
    QMutexLocker lock(&m_mutex);
    return m_name;
}

void SqlSnapshotData::setName(const QString& name)
{
    if (store(m_name, name))
        emit dataChanged();
}

QString SqlSnapshotData::note() const
{
    QMutexLocker lock(&m_mutex);
    return m_note;
}

void SqlSnapshotData::setNote(const QString& note)
{
    if (store(m_note, note))
        emit dataChanged();
}

bool SqlSnapshotData::hasUnsavedChanges() const
{
    QMutexLocker lock(&m_mutex);
    return m_hasUnsavedChanges;
}

void SqlSnapshotData::setHasUnsavedChanges(bool hasUnsavedChanges)
{
    if (store(m_hasUnsavedChanges, hasUnsavedChanges))
        emit dataChanged();
    // The snapshot list follows the flag on every call, changed or not.
    emit hasUnsavedChangesChanged(hasUnsavedChanges);
}

Kestrune::Core::GpoSnapshotBehaviour SqlSnapshotData::gpoSnapshotBehaviour() const
{
    QMutexLocker lock(&m_mutex);
    return m_gpoSnapshotBehaviour;
}

void SqlSnapshotData::setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour behaviour)
{
    if (store(m_gpoSnapshotBehaviour, behaviour))
        emit dataChanged();
}

} // namespace KestruneDatabase
