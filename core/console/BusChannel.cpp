/*
 * Ties a bus strip to its bus in both directions. The constructor registers the channel as bus
 * master and forwards its width, mode and name signals to the bus, while member operations go from
 * the channel to the bus. The mode property steers the rest: default width, default name and copy
 * scope are all worked out from it when asked for.
 */
#include "core/console/BusChannel.h"

#include "core/console/IBus.h"
#include "core/console/IBusMembers.h"

namespace KestruneCore {

using Kestrune::Common::ValueChangeReason;

BusChannel::BusChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                       IBus* bus, IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA,
                       IInsert* insertB, IEqualiser* equaliser, IMultiBandDynamics* multiBandDynamics,
                       IKeyedDynamics* keyedDynamics, Kestrune::Core::IPanner* panner, IChannelBusSends* busSends,
                       IChannelLoadScope* channelLoadScope,
                       const std::shared_ptr<IGangControllerFactory>& gangControllerFactory,
                       unsigned short busChannelCount, QObject* parent)
    : GangableChannel(consoleState, engineChannelId, channelNumber, input, valvora, output, insertA, insertB,
                      equaliser, multiBandDynamics, keyedDynamics, panner, channelLoadScope,
                      Kestrune::Core::DataLoadScope::Recalled, parent)
    , m_bus(bus)
    , m_busChannelCount(busChannelCount)
{
    setGangId(0);
    setBusSends(busSends);
    createGangController(gangControllerFactory.get());
    if (m_bus) {
        // From here on the bus answers with this channel's values. The connections below let
        // listeners of the bus hear of changes without knowing the master.
        m_bus->setBusMaster(this);
        connect(this, &IChannel::stereoModeChanged, m_bus, &IBus::stereoModeChanged);
        connect(this, &IBusChannel::busModeChanged, m_bus, &IBus::modeChanged);
        connect(this, &IChannel::nameChanged, m_bus, &IBus::nameChanged);
    }
}

quint16 BusChannel::busId() const
{
    // Without a bus the id reads 0, which is also the id of the first aux/group bus, so 0 alone
    // does not prove that a bus is linked.
    return m_bus ? m_bus->busId() : 0;
}

IBusMembers* BusChannel::busMembers()
{
    return m_bus ? m_bus->members() : nullptr;
}

void BusChannel::resetBusMembers()
{
    if (m_bus)
        m_bus->resetMembers();
}

void BusChannel::setAllBusMembersPositions(ChannelBusSendPosition position)
{
    if (m_bus)
        m_bus->setAllMembersPositions(position);
}

void BusChannel::setBusMode(BusMode mode)
{
    busModeProperty.setValue(mode, forceUpdate(), ValueChangeReason::Direct);
}

ChannelType BusChannel::type() const
{
    return ChannelType::Bus;
}

// The virtual type, so that the master reports itself as such to control groups.
ChannelType BusChannel::channelType() const
{
    return type();
}

BusMode BusChannel::busMode() const
{
    return busModeProperty.value();
}

Kestrune::Core::ChannelCopyScope BusChannel::scope() const
{
    // Built from the mode at the time of the call, so a scope fetched earlier does not follow a
    // later mode change.
    return Kestrune::Core::ChannelCopyScope::ForBusChannel(busMode());
}

// The mode comes first: the default name and width follow from it.
void BusChannel::setDefaults()
{
    // Channel 10 defaults to Aux and channel 11 to Group.
    const BusMode mode = channelNumber() < FirstGroupBusNumber ? BusMode::Aux : BusMode::Group;
    busModeProperty.setValue(mode, forceUpdate(), ValueChangeReason::Defaults);
    GangableChannel::setDefaults();
}

void BusChannel::copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
                      Kestrune::Core::ICopyLimitReporter* reporter)
{
    // Repeated here because a return inside the base copy would end only the base's part, not the
    // mode copy below.
    if (isOwnCopyInterface(source))
        return;
    GangableChannel::copy(source, scope, reporter);
    const auto* busSource = dynamic_cast<const Kestrune::Core::ICopyableBusChannel*>(&source);
    // A source that is not a bus channel gives null and leaves the mode as it is.
    if (busSource && scope.busMode())
        busModeProperty.setValue(busSource->busMode(), false, ValueChangeReason::Copy);
}

Kestrune::Core::ChannelMode BusChannel::defaultStereoState() const
{
    // In Aux mode channel 5 is mono and channel 6 stereo; in Group mode channel 17 is mono and
    // channel 18 stereo.
    const unsigned short lastMono = busMode() == BusMode::Aux ? LastMonoAuxNumber : LastMonoGroupNumber;
    return channelNumber() > lastMono ? Kestrune::Core::ChannelMode::Stereo : Kestrune::Core::ChannelMode::Mono;
}

QString BusChannel::defaultName() const
{
    if (busMode() == BusMode::Aux)
        return QStringLiteral("Aux %1").arg(channelNumber());
    // Group names count from one: channel 11 gives 11 - (11 - 1) = 1, so "Group 1". Aux names use
    // the channel number unchanged.
    return QStringLiteral("Group %1").arg(channelNumber() - (FirstGroupBusNumber - 1));
}

unsigned short BusChannel::busChannelCount() const
{
    return m_busChannelCount;
}

IBus* BusChannel::bus() const
{
    return m_bus;
}

} // namespace KestruneCore
