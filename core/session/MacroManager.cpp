/*
 * Keeps the session's macro list in step with the stored records and announces each change by
 * signal. It needs both a repository and a session before it does anything; until then the
 * operations refuse. A macro index may be placed only once, so both ways of creating check the
 * list first. Creating and removing go to the repository before the list is touched, so a refusal
 * there leaves the list as it was.
 */
#include "core/session/MacroManager.h"

#include "core/session/IMacroData.h"
#include "core/session/IMacroRepository.h"
#include "core/session/ISession.h"
#include "core/session/Macro.h"

#include <algorithm>

namespace KestruneCore {

namespace {

// Asks the repository to put a new record after every stored one.
constexpr int AtEndOfStoredOrder = -1;

} // namespace

MacroManager* MacroManager::instance()
{
    static MacroManager manager;
    return &manager;
}

MacroManager::MacroManager()
{
    // So macroAdded can be queued and recorded.
    qRegisterMetaType<KestruneCore::IMacro*>();
}

void MacroManager::setMacroRepository(IMacroRepository* repository)
{
    // A later repository is ignored until the destruction of the session has cleared this one.
    if (!m_repository)
        m_repository = repository;
}

void MacroManager::setSession(ISession* session)
{
    if (m_session || !session)
        return;
    m_session = session;
    // The manager outlives every session: once its session is gone, the session and the
    // repository that came with it are forgotten, so that the next ones given are taken
    // instead of being used after deletion.
    connect(
        session, &QObject::destroyed, this,
        [this, session] {
            if (m_session != session)
                return;
            m_session = nullptr;
            m_repository = nullptr;
        },
        Qt::DirectConnection);
}

bool MacroManager::ready() const
{
    return m_repository && m_session;
}

bool MacroManager::isPlaced(int macroIndex) const
{
    // Dereferences the session without a check, so callers test ready() first.
    const QList<IMacro*>& macros = *m_session->macros();
    return std::any_of(macros.begin(), macros.end(),
                       [macroIndex](IMacro* macro) { return macro->macroIndex() == macroIndex; });
}

bool MacroManager::createMacroFromData(const std::weak_ptr<IMacroData>& data)
{
    auto record = data.lock();
    if (!ready() || !record)
        return false;
    if (isPlaced(record->macroIndex()))
        return false;

    auto* macro = new Macro(record->id(), this);
    macro->setData(record);
    QList<IMacro*>* macros = m_session->macros();
    macros->append(macro);
    emit macroAdded(macro, macros->size() - 1);
    return true;
}

bool MacroManager::createMacro(int macroIndex, int modelIndex)
{
    if (!ready() || macroIndex < 0)
        return false;
    if (isPlaced(macroIndex))
        return false;
    // The bar position is not passed on: modelIndex only decides the place in the session's list
    // below.
    std::weak_ptr<IMacroData> data = m_repository->createMacroData(macroIndex, AtEndOfStoredOrder);
    auto record = data.lock();
    if (!record)
        return false;

    auto* macro = new Macro(record->id(), this);
    macro->setData(data);

    QList<IMacro*>* macros = m_session->macros();
    // With three macros in the list, a modelIndex of -1 gives position 0, 1 inserts at 1, and 3 or
    // 9 both append at position 3. The signal carries this resulting position, not the requested
    // one.
    int position = 0;
    if (modelIndex < 0) {
        macros->prepend(macro);
    } else if (modelIndex < macros->size()) {
        position = modelIndex;
        macros->insert(position, macro);
    } else {
        macros->append(macro);
        position = macros->size() - 1;
    }
    emit macroAdded(macro, position);
    return true;
}

bool MacroManager::removeMacro(int macroIndex)
{
    if (!ready() || macroIndex < 0)
        return false;
    QList<IMacro*>* macros = m_session->macros();
    auto found = std::find_if(macros->begin(), macros->end(),
                              [macroIndex](IMacro* macro) { return macro->macroIndex() == macroIndex; });
    if (found == macros->end())
        return false;
    IMacro* macro = *found;
    // Read before the deletion: the macro holds its record weakly, and once the record is gone it
    // would report -1.
    const int modelIndex = macro->modelIndex();
    if (!m_repository->deleteMacro(macroIndex))
        return false;
    macros->removeOne(macro);
    emit macroRemoved(modelIndex);
    return true;
}

void MacroManager::clearMacros()
{
    if (!ready())
        return;
    m_session->macros()->clear();
    emit macrosCleared();
}

} // namespace KestruneCore
