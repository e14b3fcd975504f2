/*
 * Declares the bank table's repository: the base handles opening, closing and statement ids, and
 * this class adds the list of banks and the lock around it.
 */
#pragma once

#include "database/session/IUiBankRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

namespace KestruneDatabase {

class SqlBankData;

// Table UiBanks: the banks of the console layout.
class SqlBankRepository : public Kestrune::Database::SessionTableRepository, public IUiBankRepository
{
public:
    SqlBankRepository(Kestrune::Database::ISessionDatabase* database,
                      std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlBankRepository() override;

    std::weak_ptr<IBankData> createBankData(quint16 index, quint16 number, const QString& name,
                                            bool masterBank) override;
    std::vector<std::weak_ptr<IBankData>> loadAllBankDatas() override;
    void removeBank(int number) override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    void ensureLoaded();

    // Guards m_loaded and m_banks, which callers and the database thread both reach; it is not
    // held while waiting for a read.
    mutable QMutex m_mutex;
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlBankData>> m_banks;
    // Statement ids of the open file; None between files makes write do nothing. The banks' change
    // connections refer to m_update itself, not to a copy of its value.
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_delete{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
