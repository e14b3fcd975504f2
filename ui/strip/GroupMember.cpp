/*
 * Reads one core bus member on behalf of the scene, asking the core at each call and caching
 * nothing.
 */
#include "ui/strip/GroupMember.h"

#include "common/BusGainLimits.h"
#include "core/console/IBusMember.h"

namespace UserInterface {

GroupMember::GroupMember(KestruneCore::IBusMember* member, QObject* parent)
    : QObject(parent)
    , m_member(member)
{
}

QString GroupMember::name() const
{
    return m_member->memberName();
}

bool GroupMember::enabled() const
{
    // With gain at Min and the switch on, a group-bus member still gives true and the others give
    // false.
    if (!m_member->isSendingToGroupBus() && m_member->gain() <= KestruneCore::BusGainLimits::Min)
        return false;
    return m_member->enabled();
}

float GroupMember::gain() const
{
    return m_member->gain();
}

KestruneTypes::SendPosition GroupMember::position() const
{
    // Converts by number, so the core's positions and SendPosition must keep matching values.
    return static_cast<KestruneTypes::SendPosition>(m_member->memberPosition());
}

} // namespace UserInterface
