#include "core/console/ConsoleState.h"

#include "core/console/IConsoleLimits.h"

namespace KestruneCore {

ConsoleState::ConsoleState(Kestrune::Core::IConsoleLimits* consoleLimits, QObject* parent)
    : IConsoleState(parent)
    , m_consoleLimits(consoleLimits)
{
}

bool ConsoleState::forceUpdate() const
{
    return m_forceUpdate.load();
}

bool ConsoleState::sessionLoading() const
{
    return m_sessionLoading.load();
}

bool ConsoleState::snapshotLoading() const
{
    return m_snapshotLoading.load();
}

void ConsoleState::setSessionLoadingStateTo(bool loading)
{
    if (m_sessionLoading.exchange(loading) == loading)
        return;
    emit sessionLoadingStateChanged(loading);
}

// Only the first broadcast of a run forces: the engine and every listener then hear
// each value once, even those that already equal their default.
void ConsoleState::notifySetToDefaults()
{
    if (!m_defaultsApplied.load())
        m_forceUpdate.store(true);
    emit setSessionDefaults();
    m_defaultsApplied.store(true);
    m_forceUpdate.store(false);
}

void ConsoleState::startSnapshotLoad()
{
    m_snapshotLoading.store(true);
    emit snapshotLoadStarts();
    if (m_consoleLimits)
        m_consoleLimits->enableLimitWaitList();
}

// Requests refused during the recall are retried before it is declared over.
void ConsoleState::endSnapshotLoad()
{
    if (m_consoleLimits)
        m_consoleLimits->disableLimitWaitList();
    m_snapshotLoading.store(false);
    emit snapshotLoadEnds();
}

Kestrune::Core::IConsoleLimits* ConsoleState::consoleLimits() const
{
    return m_consoleLimits;
}

} // namespace KestruneCore
