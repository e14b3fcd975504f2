/*
 * Derives the ids and names of an effect's internal sockets from the effect bound with setEffect.
 * The socket type is ignored throughout, so all roles of one effect share the same answers. Until
 * an effect is bound the numbers are 0 and the name is empty.
 */
#include "core/io/EffectInternalSocketInfo.h"

#include "core/effects/IEffect.h"
#include "core/session/IScopeManager.h"

#include <utility>

using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;

namespace KestruneCore {

EffectInternalSocketInfo::EffectInternalSocketInfo(std::shared_ptr<IScopeManager> scopeManager, QObject* parent)
    : IInternalSocketInfo(parent)
    , m_scopeManager(std::move(scopeManager))
{
}

void EffectInternalSocketInfo::setEffect(IEffect* effect)
{
    // Dropping the old relay first keeps a previous effect's renames from being passed on and
    // prevents a double relay when the same effect is bound again.
    disconnect(m_nameRelay);
    m_nameRelay = {};
    m_effect = effect;
    if (effect)
        m_nameRelay = connect(effect, &IEffect::nameChanged, this, &IInternalSocketInfo::nameChanged);
}

quint16 EffectInternalSocketInfo::socketHardwareId(InternalSocketType, SocketMode mode) const
{
    if (!m_effect)
        return 0;
    // Only Right moves the id, by 1; Center gets the same id as Left.
    const int right = mode == SocketMode::Right ? 1 : 0;
    return static_cast<quint16>(HardwareIdBase + HardwareIdsPerEffect * m_effect->effectNumber() + right);
}

quint16 EffectInternalSocketInfo::socketEngineId() const
{
    return m_effect ? m_effect->effectNumber() : 0;
}

QString EffectInternalSocketInfo::name(InternalSocketType) const
{
    if (!m_effect)
        return QString();
    // Both values are filled in by one call, so a percent sign and digit in the effect's name are
    // not taken for a placeholder. The name is cut before the number is added, which keeps the
    // number whole: effect number 0 ends in 1.
    return QStringLiteral("%1 %2").arg(m_effect->name().left(NameLength), QString::number(socketNumber()));
}

// The number the user sees counts from 1.
quint16 EffectInternalSocketInfo::socketNumber() const
{
    return m_effect ? static_cast<quint16>(m_effect->effectNumber() + 1) : 0;
}

EMS::ConsoleMessage::MessageType EffectInternalSocketInfo::socketEngineType(InternalSocketType) const
{
    return EMS::ConsoleMessage::EffectMessage;
}

bool EffectInternalSocketInfo::routingIsAllowedOnSnapshotLoad(InternalSocketType, quint64) const
{
    return true;
}

bool EffectInternalSocketInfo::dataloadingIsEnabledFor(InternalSocketType, quint64,
                                                       const std::function<bool()>& fallback) const
{
    // Effects have no scope answer of their own here, so the caller's fallback decides and must
    // hold a callable.
    return fallback();
}

} // namespace KestruneCore
