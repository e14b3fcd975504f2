/*
 * Builds the member object for a send, relays the send's change signals through it and enters it
 * in the bus's member list. Relaying is needed because the members keep no state of their own and
 * would otherwise not announce changes made directly on the send.
 */
#include "core/console/BusMemberFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/BusMember.h"
#include "core/console/IBus.h"
#include "core/console/IBusMembers.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IMatrixBusSend.h"
#include "core/console/MatrixBusMember.h"

namespace KestruneCore {

using Kestrune::Common::BatchedConnection;

namespace {

void appendTo(IBus* bus, IBusMember* member)
{
    // The bus itself must not be null. If it has no member list, the member is still created and
    // returned, just not listed.
    if (IBusMembers* members = bus->members())
        members->append(member);
}

} // namespace

IUninitializedBusMember* BusMemberFactory::createAndRegisterBusMemberFor(IChannelBusSend* send, IBus* bus,
                                                                         QObject* parent)
{
    auto* member = new BusMember(send, parent);
    BatchedConnection::connect(send, &IChannelBusSend::busSendPositionChanged, member,
                               &IBusMember::memberPositionChanged);
    BatchedConnection::connect(send, &IChannelBusSend::enabledChanged, member, &IBusMember::enabledChanged);
    // Members report the level only.
    BatchedConnection::connect(send, &IChannelBusSend::gainChanged, member,
                               [member](float gain, float) { emit member->gainChanged(gain); });
    appendTo(bus, member);
    return member;
}

IUninitializedBusMember* BusMemberFactory::createAndRegisterBusMemberFor(IMatrixBusSend* send, IBus* bus,
                                                                         QObject* parent)
{
    auto* member = new MatrixBusMember(send, parent);
    // Only the switch and the level are relayed for a matrix send; no tap position signal is
    // connected.
    BatchedConnection::connect(send, &IMatrixBusSend::enabledChanged, member, &IBusMember::enabledChanged);
    BatchedConnection::connect(send, &IMatrixBusSend::gainChanged, member, &IBusMember::gainChanged);
    appendTo(bus, member);
    return member;
}

} // namespace KestruneCore
