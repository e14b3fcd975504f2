#pragma once

#include "core/session/ILoadScope.h"

#include <atomic>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table Scope; the flag is read by recall workers, so it is atomic.
class SqlLoadScope : public KestruneCore::ILoadScope
{
    Q_OBJECT

public:
    // A new record, switched off.
    SqlLoadScope(quint64 id, KestruneCore::ScopeType scopeType, KestruneCore::ScopeObjectType objectType,
                 quint64 objectIdentifier);
    explicit SqlLoadScope(const Kestrune::Database::SqLiteRow& row);

    quint64 id() const;
    quint64 objectIdentifier() const;
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    KestruneCore::ScopeType scopeType() const override;
    KestruneCore::ScopeObjectType objectType() const override;
    bool scopeEnabled() const override;
    void setScopeEnabled(bool enabled) override;

private:
    const quint64 m_id;
    const KestruneCore::ScopeType m_scopeType;
    const KestruneCore::ScopeObjectType m_objectType;
    const quint64 m_objectIdentifier;
    std::atomic<bool> m_scopeEnabled{false};
};

} // namespace KestruneDatabase
