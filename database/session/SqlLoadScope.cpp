/*
 * Holds one scope record whose id, scope type and object are fixed at construction, so only the
 * enabled flag can change. A real change of the flag emits dataChanged, and bindValues supplies
 * the current state of all columns for a statement.
 */
#include "database/session/SqlLoadScope.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace KestruneDatabase {

SqlLoadScope::SqlLoadScope(quint64 id, KestruneCore::ScopeType scopeType, KestruneCore::ScopeObjectType objectType,
                           quint64 objectIdentifier)
    : m_id(id)
    , m_scopeType(scopeType)
    , m_objectType(objectType)
    , m_objectIdentifier(objectIdentifier)
{
}

SqlLoadScope::SqlLoadScope(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_scopeType(row.value<KestruneCore::ScopeType>("scopeType"))
    , m_objectType(row.value<KestruneCore::ScopeObjectType>("objectType"))
    , m_objectIdentifier(row.value<unsigned long long>("objectIdentifier"))
    , m_scopeEnabled(row.value<bool>("scopeEnabled"))
{
}

quint64 SqlLoadScope::id() const
{
    return m_id;
}

quint64 SqlLoadScope::objectIdentifier() const
{
    return m_objectIdentifier;
}

void SqlLoadScope::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind(":scopeType", m_scopeType);
    parameters.bind(":objectType", m_objectType);
    parameters.bind<unsigned long long>(":objectIdentifier", m_objectIdentifier);
    // The flag is read once here, so the statement carries its value at binding time; a later
    // switch needs another statement.
    parameters.bind<bool>(":scopeEnabled", m_scopeEnabled.load());
}

KestruneCore::ScopeType SqlLoadScope::scopeType() const
{
    return m_scopeType;
}

KestruneCore::ScopeObjectType SqlLoadScope::objectType() const
{
    return m_objectType;
}

bool SqlLoadScope::scopeEnabled() const
{
    return m_scopeEnabled.load();
}

void SqlLoadScope::setScopeEnabled(bool enabled)
{
    // The exchange stores the new value and returns the old one in a single step. Switching on a
    // flag that is off returns false, which differs from true, so the signal goes out; a second
    // call gets true back and stays silent. Two threads switching it on at once thus cause one
    // signal.
    if (m_scopeEnabled.exchange(enabled) != enabled)
        emit dataChanged();
}

} // namespace KestruneDatabase
