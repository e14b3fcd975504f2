/*
 * Holds the stored banks in memory and mirrors their changes to the table. The table is read as a
 * whole, once per file, by the first call that needs it; after that, answers come from the list,
 * and creating, changing or removing a bank alters memory first and then queues the statement. The
 * list owns the banks, and callers get weak pointers that can expire once a bank is removed or the
 * file changes.
 */
#include "database/session/SqlBankRepository.h"

#include "database/session/SqlBankData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>

#include <algorithm>

using namespace Kestrune::Database;

namespace KestruneDatabase {

namespace {

// Descending puts masterBank 1 ahead of 0, so a master bank with index 7 still comes before an
// ordinary one with index 0.
const char* const kSelect = "SELECT * FROM UiBanks ORDER BY masterBank DESC, bankIndex ASC";
const char* const kInsert =
    "INSERT INTO UiBanks (id, bankNumber, bankIndex, name, masterBank) VALUES (:id, :bankNumber, :bankIndex, :name, :masterBank)";
const char* const kUpdate =
    "UPDATE UiBanks SET bankNumber = :bankNumber, bankIndex = :bankIndex, name = :name, masterBank = :masterBank WHERE id = :id";
const char* const kDelete = "DELETE FROM UiBanks WHERE bankNumber = :bankNumber";
constexpr size_t kColumnCount = 5;

} // namespace

SqlBankRepository::SqlBankRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "UiBanks")
{
    registerAsObserver();
}

SqlBankRepository::~SqlBankRepository() = default;

std::weak_ptr<IBankData> SqlBankRepository::createBankData(quint16 index, quint16 number, const QString& name,
                                                           bool masterBank)
{
    ensureLoaded();
    const std::optional<quint64> id = nextIdentity();
    if (!id)
        return {};
    auto bank = std::make_shared<SqlBankData>(*id, number);
    // The setters run before writeChanges connects the signal; otherwise they would queue UPDATEs
    // for a row not inserted yet.
    bank->setBankIndex(index);
    bank->setName(name);
    bank->setMasterBank(masterBank);
    writeChanges(bank.get(), m_update, kColumnCount);
    {
        QMutexLocker lock(&m_mutex);
        m_banks.push_back(bank);
    }
    writeRecord(m_insert, *bank, kColumnCount);
    return bank;
}

std::vector<std::weak_ptr<IBankData>> SqlBankRepository::loadAllBankDatas()
{
    ensureLoaded();
    QMutexLocker lock(&m_mutex);
    return {m_banks.begin(), m_banks.end()};
}

void SqlBankRepository::removeBank(int number)
{
    ensureLoaded();
    std::vector<std::shared_ptr<SqlBankData>> removed;
    {
        QMutexLocker lock(&m_mutex);
        // Moves the banks with that number to the end and keeps the order of the others: 1, 2, 3
        // with 2 removed become 1, 3 and the tail 2.
        const auto firstRemoved =
            std::stable_partition(m_banks.begin(), m_banks.end(), [number](const std::shared_ptr<SqlBankData>& bank) {
                return static_cast<int>(bank->bankNumber()) != number;
            });
        removed.assign(firstRemoved, m_banks.end());
        m_banks.erase(firstRemoved, m_banks.end());
    }
    // Past this point number equals some bank's quint16 number, so the narrowing below loses
    // nothing; -1 or 70000 matches no bank and ends here.
    if (removed.empty())
        return;
    SqlQueryParameters parameters(static_cast<unsigned long long>(number), 1);
    parameters.bind<unsigned short>(":bankNumber", static_cast<unsigned short>(number));
    write(m_delete, std::move(parameters));
}

void SqlBankRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
    registerStatement(m_delete, queries, QueryType::Delete, kDelete);
}

void SqlBankRepository::clearCache()
{
    // Declared before the lock and so destroyed after it: the banks are released once the mutex is
    // free.
    std::vector<std::shared_ptr<SqlBankData>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_banks);
    m_loaded = false;
}

void SqlBankRepository::ensureLoaded()
{
    // Stored banks get their signal connected as they enter the list, so later changes write
    // themselves.
    loadOnce<QMutexLocker>(m_mutex, m_loaded, m_banks, kSelect, [this](SqlBankData* record) { writeChanges(record, m_update, kColumnCount); });
}

} // namespace KestruneDatabase
