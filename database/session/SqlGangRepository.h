/*
 * Declares the store for the gangs of a session: a list of records in memory plus the ids of the
 * statements that change the table. Callers receive weak pointers, as ownership stays with the
 * list.
 */
#pragma once

#include "core/gangs/IGangRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

namespace KestruneDatabase {

class SqlGangData;

// Table Gang: the gangs of the session; their members keep the gang ids themselves.
class SqlGangRepository : public Kestrune::Database::SessionTableRepository, public KestruneCore::IGangRepository
{
public:
    SqlGangRepository(Kestrune::Database::ISessionDatabase* database,
                      std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlGangRepository() override;

    std::vector<std::weak_ptr<KestruneCore::IGangData>> loadAllGangs() override;
    std::weak_ptr<KestruneCore::IGangData> createGang(KestruneCore::GangType gangType, const QString& color) override;
    void deleteGang(quint64 id) override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    void ensureLoaded();

    mutable QMutex m_mutex;
    // False until m_gangs has been filled from the table; clearCache sets it back, together with
    // emptying the list, so that the next use reads the table again.
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlGangData>> m_gangs;
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_delete{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
