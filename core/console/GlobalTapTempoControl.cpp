/*
 * Passes the tempo and the enabled state straight to the session and relays the session's change
 * signals as its own. The setters emit nothing themselves, so listeners hear of a change only when
 * the session announces it.
 */
#include "core/console/GlobalTapTempoControl.h"

#include "core/session/ISession.h"

namespace KestruneCore {

// The session must be non-null and outlive the use of this object, since each accessor goes
// through the pointer.
GlobalTapTempoControl::GlobalTapTempoControl(ISession* session, QObject* parent)
    : IGlobalTapTempoControl(parent)
    , m_session(session)
{
    connect(m_session, &ISession::globalTapTempoChanged, this, &IGlobalTapTempoControl::globalTapTempoChanged);
    connect(m_session, &ISession::globalTapTempoEnabledChanged, this, &IGlobalTapTempoControl::enabledChanged);
}

int GlobalTapTempoControl::globalTapTempo() const
{
    return m_session->globalTapTempo();
}

void GlobalTapTempoControl::setGlobalTapTempo(int tempo)
{
    m_session->setGlobalTapTempo(tempo);
}

bool GlobalTapTempoControl::enabled() const
{
    return m_session->globalTapTempoEnabled();
}

void GlobalTapTempoControl::setEnabled(bool enabled)
{
    m_session->enableGlobalTapTempo(enabled);
}

} // namespace KestruneCore
