/*
 * Declares the repository for the session's settings record. m_data is the owning reference, while
 * load and create hand out weak pointers, so a caller must lock one before each use and cope with
 * an empty result.
 */
#pragma once

#include "core/session/ISessionRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

namespace KestruneDatabase {
class SqlSessionData;
}

namespace Kestrune {
namespace Database {

// Table Session: one row, id 1, holding every session-wide setting.
class SqlSessionRepository : public SessionTableRepository, public Kestrune::Core::ISessionRepository
{
public:
    explicit SqlSessionRepository(ISessionDatabase* database);
    ~SqlSessionRepository() override;

    std::weak_ptr<Kestrune::Core::ISessionData> loadSessionData() override;
    std::weak_ptr<Kestrune::Core::ISessionData> createSessionData(const QString& name) override;

protected:
    void registerStatements(IQueryRepository* queries) override;
    void clearCache() override;

private:
    std::shared_ptr<KestruneDatabase::SqlSessionData> adopt(std::shared_ptr<KestruneDatabase::SqlSessionData> data);

    mutable QMutex m_mutex;
    // Dropping this reference expires the weak pointers given out, unless someone still holds a
    // locked copy.
    std::shared_ptr<KestruneDatabase::SqlSessionData> m_data;
    std::atomic<quint64> m_insert{QueryId::None};
    std::atomic<quint64> m_update{QueryId::None};
};

} // namespace Database
} // namespace Kestrune
