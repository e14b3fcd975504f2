/*
 * Presents one channel's send to one bus, working out from the bus's current mode which stored
 * values count. Nearly every decision starts in sendMode(), which combines the channel type, the
 * bus's mode and, for channels that aren't inputs, the mode of the sending bus. The plain setters
 * write through the property objects, while the PropertySetter and PropertyGetter methods hold the
 * storage and the mode rules. copy() calls those setters directly and then notifies the observers
 * itself, so that the change carries the Copy reason. Name, width and bus numbers are never stored
 * here but asked of the bus.
 */
#include "core/console/ChannelBusSend.h"

#include "common/ClampToRange.h"
#include "core/console/ChannelBusSendCopyScope.h"
#include "core/console/IBus.h"
#include "core/console/IBusChannel.h"
#include "core/console/PanCopyScope.h"
#include "core/processing/IPanner.h"

namespace KestruneCore {

using Kestrune::Common::ValueChangeReason;

namespace {

Kestrune::Core::DataLoadScope loadScopeFor(ChannelType channelType)
{
    // A free function, because the base class needs the scope before any member of the send
    // exists.
    return channelType == ChannelType::Solo ? Kestrune::Core::DataLoadScope::SessionOnly
                                            : Kestrune::Core::DataLoadScope::Recalled;
}

bool isGroupOrMaster(BusMode mode)
{
    return mode == BusMode::Group || mode == BusMode::Master;
}

} // namespace

ChannelBusSend::ChannelBusSend(Common::OscAddress address, quint16 engineChannelId, ChannelType channelType,
                               quint16 channelNumber, IBus* bus, Kestrune::Core::IPanner* panner,
                               IConsoleState* consoleState, QObject* parent)
    : IChannelBusSend(consoleState, loadScopeFor(channelType), parent)
    , m_address(std::move(address))
    , m_engineChannelId(engineChannelId)
    , m_channelType(channelType)
    , m_channelNumber(channelNumber)
    , m_bus(bus)
    , m_panner(panner)
{
    // The bus is used without a null check throughout, so it must be valid here and outlive the
    // send; the panner may be null. Width and name belong to the bus, so their signals are passed
    // straight on.
    connect(m_bus, &IBus::modeChanged, this, &ChannelBusSend::onBusModeChanged);
    connect(m_bus, &IBus::stereoModeChanged, this, &IChannelBusSend::stereoModeChanged);
    connect(m_bus, &IBus::nameChanged, this, &IChannelBusSend::nameChanged);
}

Common::OscAddress ChannelBusSend::address() const
{
    return m_address;
}

quint16 ChannelBusSend::engineChannelId() const
{
    return m_engineChannelId;
}

ChannelType ChannelBusSend::channelType() const
{
    return m_channelType;
}

quint16 ChannelBusSend::channelNumber() const
{
    return m_channelNumber;
}

quint16 ChannelBusSend::busId() const
{
    return m_bus->busId();
}

quint16 ChannelBusSend::busNumber() const
{
    return m_bus->busNumber();
}

QString ChannelBusSend::name() const
{
    return m_bus->name();
}

void ChannelBusSend::setGain(float gain)
{
    gainProperty.setValue(gain, forceUpdate(), ValueChangeReason::Direct);
}

void ChannelBusSend::setEnabled(bool enabled)
{
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void ChannelBusSend::setBusSendPosition(ChannelBusSendPosition position)
{
    positionProperty.setValue(position, forceUpdate(), ValueChangeReason::Direct);
}

void ChannelBusSend::soloBusMaster(bool soloed)
{
    m_bus->soloBusMaster(soloed);
}

bool ChannelBusSend::isSendingToGroupBus() const
{
    return isGroupOrMaster(m_bus->mode());
}

bool ChannelBusSend::isSendingToMasterBus() const
{
    return m_bus->mode() == BusMode::Master;
}

Kestrune::Core::ChannelMode ChannelBusSend::stereoMode() const
{
    return m_bus->stereoMode();
}

Kestrune::Core::IPanner* ChannelBusSend::panner() const
{
    return m_panner;
}

void ChannelBusSend::setSendingBusChannel(IBusChannel* channel)
{
    // Without the disconnect, a replaced bus channel would go on triggering
    // onSendingBusModeChanged(). Null is accepted and leaves a send that isn't an input's
    // Inactive.
    if (m_sendingBus)
        disconnect(m_sendingBus, &IBusChannel::busModeChanged, this, nullptr);
    m_sendingBus = channel;
    if (m_sendingBus)
        connect(m_sendingBus, &IBusChannel::busModeChanged, this, &ChannelBusSend::onSendingBusModeChanged);
}

float ChannelBusSend::gainInAuxMode() const
{
    return m_gainInAuxMode;
}

void ChannelBusSend::setGainInAuxMode(float gain)
{
    if (gain == m_gainInAuxMode)
        return;
    // Read before the store, since announceEnableAtClosedLevel() compares the level before with
    // the one after. The value is stored unclamped here; gainPropertyGetter() clamps it on
    // reading.
    const float oldEffectiveGain = gainPropertyGetter();
    m_gainInAuxMode = gain;
    emit gainInAuxModeChanged();
    announceEnableAtClosedLevel(oldEffectiveGain);
    emit gainChanged(gainPropertyGetter(), 0.0f);
}

bool ChannelBusSend::enabledInAuxMode() const
{
    return m_enabledInAuxMode;
}

void ChannelBusSend::setEnabledInAuxMode(bool enabled)
{
    // In aux mode the write goes through the property. The store below also covers the other
    // modes, where the switch is only remembered until the bus returns to aux.
    if (sendMode() == SendMode::Aux)
        setEnabled(enabled);
    m_enabledInAuxMode = enabled;
    emit enabledInAuxModeChanged();
}

bool ChannelBusSend::enabledInGroupMode() const
{
    return m_enabledInGroupMode;
}

void ChannelBusSend::setEnabledInGroupMode(bool enabled)
{
    if (sendMode() == SendMode::Group) {
        setEnabled(enabled);
    } else {
        // Outside group mode the property would write a different switch or none, so the value is
        // stored directly, under the same master rule that enabledPropertySetter() applies.
        m_enabledInGroupMode = enabled && !sendingBusIsMaster();
    }
    emit enabledInGroupModeChanged();
}

void ChannelBusSend::copy(const Kestrune::Core::ICopyableChannelBusSend& source,
                          const Kestrune::Core::ChannelBusSendCopyScope& scope)
{
    // Both ends must be in the same bus mode, because an aux level and a group assignment have no
    // meaning for each other.
    if (&source == static_cast<const Kestrune::Core::ICopyableChannelBusSend*>(this) || !scope
        || source.busMode() != busMode())
        return;
    const BusMode mode = busMode();
    // Aux sends need the aux flag, group and master sends the group flag; a bus in any other mode
    // copies nothing.
    if (mode == BusMode::Aux ? !scope.auxSends() : (!isGroupOrMaster(mode) || !scope.groupSends()))
        return;

    if (scope.enabled() && enabledPropertyGetter() != source.enabled()) {
        if (enabledPropertySetter(source.enabled()))
            enabledProperty.notifyObservers(enabledPropertyGetter(), ValueChangeReason::Copy);
    }
    if (scope.gain()) {
        gainProperty.crossfadeRunning().store(false);
        // The delta is measured from the stored level, not the clamped one. If a gang has pushed
        // the level 4 below Min, copying Min returns 4 and notifies, though the send read Min
        // before and after. In group mode the setter returns 0 and nobody is notified.
        const float delta = gainPropertySetter(source.gain());
        if (delta != 0.0f)
            gainProperty.notifyObservers(gainPropertyGetter(), delta, ValueChangeReason::Copy);
    }
    if (scope.position() && positionPropertyGetter() != source.busSendPosition()) {
        if (positionPropertySetter(source.busSendPosition()))
            positionProperty.notifyObservers(positionPropertyGetter(), ValueChangeReason::Copy);
    }
    // The pan has no flag of its own in this scope: it follows whenever the mode checks above have
    // passed.
    if (source.copyablePan() && m_panner)
        m_panner->copy(*source.copyablePan(), Kestrune::Core::PanCopyScope(true, true));
}

float ChannelBusSend::gainPropertySetter(const float& gain)
{
    // Refusing the write keeps the aux level intact while the bus is in another mode; 0 tells the
    // caller that nothing moved.
    if (sendMode() != SendMode::Aux)
        return 0.0f;
    const float clamped = Kestrune::Common::clampToRange(gain, BusGainLimits::Min, BusGainLimits::Max);
    const float oldStored = m_gainInAuxMode;
    const float oldEffectiveGain = gainPropertyGetter();
    m_gainInAuxMode = clamped;
    emit gainInAuxModeChanged();
    announceEnableAtClosedLevel(oldEffectiveGain);
    return clamped - oldStored;
}

// Unclamped on purpose: the gang keeps its members' offsets even below the closed level.
float ChannelBusSend::gainPropertyGangDeltaSetter(const float& delta)
{
    // There is no mode check here, so a gang move also shifts the aux level kept during group
    // mode.
    const float oldEffectiveGain = gainPropertyGetter();
    m_gainInAuxMode = m_gainInAuxMode.load() + delta;
    emit gainInAuxModeChanged();
    announceEnableAtClosedLevel(oldEffectiveGain);
    return delta;
}

float ChannelBusSend::gainPropertyGetter() const
{
    // Group and master assignments run at unity, and an inactive send reads the same.
    if (sendMode() != SendMode::Aux)
        return 0.0f;
    return Kestrune::Common::clampToRange(m_gainInAuxMode.load(), BusGainLimits::Min, BusGainLimits::Max);
}

bool ChannelBusSend::enabledPropertySetter(const bool& enabled)
{
    switch (sendMode()) {
    case SendMode::Group:
        // A sending bus in master mode can't be assigned onward, so a request to enable is stored
        // as off.
        m_enabledInGroupMode = enabled && !sendingBusIsMaster();
        emit enabledInGroupModeChanged();
        return true;
    case SendMode::Aux:
        m_enabledInAuxMode = enabled;
        emit enabledInAuxModeChanged();
        return true;
    // Nothing is stored, and false lets copy() skip its notification.
    case SendMode::Inactive:
        break;
    }
    return false;
}

bool ChannelBusSend::enabledPropertyGetter() const
{
    const SendMode mode = sendMode();
    if (m_channelType == ChannelType::Input) {
        if (mode == SendMode::Aux)
            return m_enabledInAuxMode;
        return mode == SendMode::Group && m_enabledInGroupMode;
    }
    // A bus never sends to itself.
    const IBusChannel* busMaster = m_bus->busMaster();
    // Compared by engine channel id; a bus without a master channel skips this check.
    if (busMaster && busMaster->engineChannelId() == m_engineChannelId)
        return false;
    return mode == SendMode::Group && m_enabledInGroupMode;
}

bool ChannelBusSend::positionPropertySetter(const ChannelBusSendPosition& position)
{
    m_position = position;
    return true;
}

ChannelBusSendPosition ChannelBusSend::positionPropertyGetter() const
{
    return m_position;
}

float ChannelBusSend::gain() const
{
    return gainProperty.value();
}

bool ChannelBusSend::enabled() const
{
    return enabledProperty.value();
}

ChannelBusSendPosition ChannelBusSend::busSendPosition() const
{
    return positionProperty.value();
}

const Kestrune::Core::ICopyablePanner* ChannelBusSend::copyablePan() const
{
    return m_panner;
}

BusMode ChannelBusSend::busMode() const
{
    return m_bus->mode();
}

void ChannelBusSend::setDefaults()
{
    CoreObject::setDefaults();
    // Outside aux mode gainPropertySetter() would drop the reset, so the stored level is written
    // directly.
    if (sendMode() == SendMode::Aux) {
        gainProperty.setValue(BusGainLimits::Min, false, ValueChangeReason::Direct);
    } else {
        m_gainInAuxMode = BusGainLimits::Min;
        emit gainInAuxModeChanged();
    }
    // Bus and master channels are built before the inputs, so the master bus already
    // reports master mode here: inputs start assigned to the master.
    setEnabledInGroupMode(m_channelType == ChannelType::Input && m_bus->mode() == BusMode::Master);
    setEnabledInAuxMode(false);
    positionProperty.setValue(ChannelBusSendPosition::PostFade, forceUpdate(), ValueChangeReason::Direct);
    if (m_panner)
        m_panner->setDefaults();
}

// Nothing stored changes: the observers learn what the unchanged settings now mean.
void ChannelBusSend::onBusModeChanged()
{
    enabledProperty.notifyObservers(enabledPropertyGetter(), ValueChangeReason::Refresh);
    gainProperty.notifyObservers(gainPropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    emit isSendingToGroupBusChanged();
}

ChannelBusSend::SendMode ChannelBusSend::sendMode() const
{
    // Read once, so that both tests below judge the same mode even if the bus changes meanwhile.
    const BusMode busMode = m_bus->mode();
    if (m_channelType == ChannelType::Input && busMode == BusMode::Aux)
        return SendMode::Aux;
    // An input needs only the bus to be in group or master mode. Other channels also need their
    // own bus in one of these: a bus in aux mode sending to the master is Inactive.
    if (isGroupOrMaster(busMode)
        && (m_channelType == ChannelType::Input || (m_sendingBus && isGroupOrMaster(m_sendingBus->busMode()))))
        return SendMode::Group;
    return SendMode::Inactive;
}

bool ChannelBusSend::sendingBusIsMaster() const
{
    return m_sendingBus && m_sendingBus->busMode() == BusMode::Master;
}

void ChannelBusSend::announceEnableAtClosedLevel(float oldEffectiveGain)
{
    // Moving from Min up to Min + 5 matches on the old level, moving back down on the new one; a
    // move between two open levels emits nothing.
    if (sendMode() == SendMode::Aux && (m_gainInAuxMode == BusGainLimits::Min || oldEffectiveGain == BusGainLimits::Min))
        emit enabledChanged(enabledPropertyGetter());
}

void ChannelBusSend::onSendingBusModeChanged()
{
    // Clears the switch of the mode not in use. Inactive takes the second branch too, so a bus
    // going from group to aux and back finds its group assignment unchanged.
    if (sendMode() == SendMode::Aux)
        setEnabledInGroupMode(false);
    else
        setEnabledInAuxMode(false);
    // The reading can change without a write to the group switch: once the sending bus leaves
    // group mode for aux, an assigned send reads as off.
    emit enabledChanged(enabledPropertyGetter());
}

} // namespace KestruneCore
