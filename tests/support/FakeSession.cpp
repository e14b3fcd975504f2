/*
 * Implements the tap tempo part of the session, where both settings depend on whether the record
 * is loaded.
 */
#include "tests/support/FakeSession.h"

#include <algorithm>

FakeSession::FakeSession(bool loaded, QObject* parent)
    : ISession(parent)
    , recordLoaded(loaded)
{
}

int FakeSession::globalTapTempo() const
{
    return recordLoaded ? storedTempo : 0;
}

void FakeSession::setGlobalTapTempo(int tempo)
{
    // Without a record the call has no effect: no write, no signal.
    if (!recordLoaded)
        return;
    // 5 becomes 10 and 9000 becomes 5000.
    const int clamped = std::max(MinimumTapTempo, std::min(tempo, MaximumTapTempo));
    // Compared after clamping, so 9000 on a stored 5000 emits nothing.
    if (clamped == storedTempo)
        return;
    storedTempo = clamped;
    ++tempoWrites;
    emit globalTapTempoChanged();
}

bool FakeSession::globalTapTempoEnabled() const
{
    return recordLoaded && storedEnabled;
}

void FakeSession::enableGlobalTapTempo(bool enabled)
{
    if (!recordLoaded || enabled == storedEnabled)
        return;
    storedEnabled = enabled;
    emit globalTapTempoEnabledChanged();
}
