/*
 * Keeps the macros of the session in a list and writes creations and deletions to the Macro table.
 * The public methods load the table first, since new ids and default positions are worked out from
 * the records held. The list owns the records and hands out weak pointers; m_mutex guards it but
 * is released before statements are written.
 */
#include "database/session/SqlMacroRepository.h"

#include "database/session/SqlMacroData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <set>

using namespace Kestrune::Database;

namespace KestruneDatabase {

namespace {

// The order gives the loaded list ascending model indexes; macros created later go to the end, and
// the list is not sorted again.
const char* const kSelect = "SELECT * FROM Macro ORDER BY modelIndex ASC";
const char* const kInsert = "INSERT INTO Macro (id, macroIndex, modelIndex) VALUES (:id, :macroIndex, :modelIndex)";
const char* const kUpdate = "UPDATE Macro SET macroIndex = :macroIndex, modelIndex = :modelIndex WHERE id = :id";
// Deletes by macroIndex, not by id, so one statement covers several macros with the same index, as
// deleteMacro does in memory.
const char* const kDelete = "DELETE FROM Macro WHERE macroIndex = :macroIndex";
constexpr size_t kColumnCount = 3;

} // namespace

SqlMacroRepository::SqlMacroRepository(ISessionDatabase* database, QObject* parent)
    : QObject(parent)
    , SessionTableRepository(database, nullptr, "Macro")
{
    registerAsObserver();
}

SqlMacroRepository::~SqlMacroRepository() = default;

std::weak_ptr<KestruneCore::IMacroData> SqlMacroRepository::createMacroData(int macroIndex, int modelIndex)
{
    if (!ensureLoaded())
        return {};
    std::shared_ptr<SqlMacroData> macro;
    {
        QMutexLocker lock(&m_mutex);
        // A negative modelIndex means the end: with 4 macros held, -1 becomes 4, while 2 stays 2.
        const int position = modelIndex < 0 ? static_cast<int>(m_macros.size()) : modelIndex;
        // The id is chosen and the record added under one lock; otherwise two calls could pick the
        // same id.
        macro = std::make_shared<SqlMacroData>(nextMacroId(), macroIndex, position);
        m_macros.push_back(macro);
    }
    writeChanges(macro.get(), m_update, kColumnCount);
    writeRecord(m_insert, *macro, kColumnCount);
    return macro;
}

bool SqlMacroRepository::deleteMacro(int macroIndex)
{
    ensureLoaded();
    // Checked before the list is touched, so a refused deletion leaves the records in memory as
    // they were.
    if (!canWrite(m_delete))
        return false;
    std::vector<std::shared_ptr<SqlMacroData>> removed;
    {
        QMutexLocker lock(&m_mutex);
        // Moves the matches to the end and keeps the order of the rest: deleting 5 from 5, 7, 5, 8
        // leaves 7, 8 in front and cuts off both 5s.
        const auto firstRemoved =
            std::stable_partition(m_macros.begin(), m_macros.end(), [macroIndex](const std::shared_ptr<SqlMacroData>& macro) {
                return macro->macroIndex() != macroIndex;
            });
        removed.assign(firstRemoved, m_macros.end());
        m_macros.erase(firstRemoved, m_macros.end());
    }
    SqlQueryParameters parameters(static_cast<unsigned long long>(macroIndex), 1);
    parameters.bind<int>(":macroIndex", macroIndex);
    write(m_delete, std::move(parameters));
    return true;
}

std::vector<std::weak_ptr<KestruneCore::IMacroData>> SqlMacroRepository::loadAllMacros()
{
    ensureLoaded();
    QMutexLocker lock(&m_mutex);
    return {m_macros.begin(), m_macros.end()};
}

void SqlMacroRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
    registerStatement(m_delete, queries, QueryType::Delete, kDelete);
}

void SqlMacroRepository::clearCache()
{
    // Declared before the lock so that the old records are destroyed after the mutex is released.
    std::vector<std::shared_ptr<SqlMacroData>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_macros);
    m_loaded = false;
}

bool SqlMacroRepository::ensureLoaded()
{
    return loadOnce<QMutexLocker>(m_mutex, m_loaded, m_macros, kSelect, [this](SqlMacroData* record) { writeChanges(record, m_update, kColumnCount); });
}

quint16 SqlMacroRepository::nextMacroId() const
{
    // Starting from 0 gives an empty table the id 1. Gaps are left alone at first: ids 1, 2 and 5
    // lead to 6.
    quint16 largest = 0;
    for (const std::shared_ptr<SqlMacroData>& macro : m_macros)
        largest = std::max(largest, macro->id());
    if (largest < std::numeric_limits<quint16>::max())
        return largest + 1;
    // The 16-bit keys ran out at the top: take the lowest free one rather than wrap onto
    // a taken key.
    std::set<quint16> taken;
    for (const std::shared_ptr<SqlMacroData>& macro : m_macros)
        taken.insert(macro->id());
    // With 1, 3 and 65535 taken, the search stops at 2.
    quint16 id = 1;
    while (taken.count(id) != 0)
        ++id;
    return id;
}

} // namespace KestruneDatabase
