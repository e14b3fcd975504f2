#pragma once

#include "core/session/IMacroRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>
#include <QObject>

namespace KestruneDatabase {

class SqlMacroData;

// Table Macro: the placed macros of the session. Ids are the table's own 16-bit keys, one
// above the largest held.
class SqlMacroRepository : public QObject,
                           public Kestrune::Database::SessionTableRepository,
                           public KestruneCore::IMacroRepository
{
    Q_OBJECT

public:
    SqlMacroRepository(Kestrune::Database::ISessionDatabase* database, QObject* parent);
    ~SqlMacroRepository() override;

    // Empty when the table cannot be read, so that no id is guessed.
    std::weak_ptr<KestruneCore::IMacroData> createMacroData(int macroIndex, int modelIndex) override;
    // Refused (false) while no session file is open.
    bool deleteMacro(int macroIndex) override;
    std::vector<std::weak_ptr<KestruneCore::IMacroData>> loadAllMacros() override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    bool ensureLoaded();
    // Under m_mutex.
    quint16 nextMacroId() const;

    mutable QMutex m_mutex;
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlMacroData>> m_macros;
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_delete{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
