#pragma once

#include "common/IOscEntity.h"
#include "common/Property.h"
#include "core/console/ChannelBusSendPosition.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/console/ICopyableChannelBusSend.h"

#include <QString>

namespace Kestrune::Core {
class ChannelBusSendCopyScope;
class IPanner;
} // namespace Kestrune::Core

namespace KestruneCore {

class IBusChannel;

// The send of one channel to one bus. What its level and switch mean follows the mode of
// the bus: a level-controlled aux send, or an on/off group assignment at unity gain. The
// send keeps an aux level and one switch for each use, and its properties present
// whichever applies at the moment.
class IChannelBusSend : public CoreObject, public Common::IOscEntity, public Kestrune::Core::ICopyableChannelBusSend
{
    Q_OBJECT

public:
    IChannelBusSend(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);
    ~IChannelBusSend() override = default;

    // The sending channel's identity.
    virtual quint16 engineChannelId() const = 0;
    virtual ChannelType channelType() const = 0;
    virtual quint16 channelNumber() const = 0;
    // The destination bus's identity, name and width.
    virtual quint16 busId() const = 0;
    virtual quint16 busNumber() const = 0;
    virtual QString name() const = 0;
    virtual void setGain(float gain) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setBusSendPosition(ChannelBusSendPosition position) = 0;
    // Solos or un-solos the bus channel the send feeds.
    virtual void soloBusMaster(bool soloed) = 0;
    virtual bool isSendingToGroupBus() const = 0;
    virtual bool isSendingToMasterBus() const = 0;
    virtual Kestrune::Core::ChannelMode stereoMode() const = 0;
    virtual Kestrune::Core::IPanner* panner() const = 0;
    // The sending channel when it is a bus or the master; set once, after the channel is built.
    virtual void setSendingBusChannel(IBusChannel* channel) = 0;
    virtual float gainInAuxMode() const = 0;
    virtual void setGainInAuxMode(float gain) = 0;
    virtual bool enabledInAuxMode() const = 0;
    virtual void setEnabledInAuxMode(bool enabled) = 0;
    virtual bool enabledInGroupMode() const = 0;
    virtual void setEnabledInGroupMode(bool enabled) = 0;
    virtual void copy(const Kestrune::Core::ICopyableChannelBusSend& source,
                      const Kestrune::Core::ChannelBusSendCopyScope& scope) = 0;

    // The properties keep no value: these reach the send's stored values. The gain setters
    // return the change they applied, the others whether they applied.
    virtual float gainPropertySetter(const float& gain) = 0;
    virtual float gainPropertyGangDeltaSetter(const float& delta) = 0;
    virtual float gainPropertyGetter() const = 0;
    virtual bool enabledPropertySetter(const bool& enabled) = 0;
    virtual bool enabledPropertyGetter() const = 0;
    virtual bool positionPropertySetter(const ChannelBusSendPosition& position) = 0;
    virtual ChannelBusSendPosition positionPropertyGetter() const = 0;

    Kestrune::Common::Property<float, BusGainLimits, true> gainProperty;
    Kestrune::Common::Property<bool, Kestrune::Common::OnlyCustomSetGet, false> enabledProperty;
    Kestrune::Common::Property<ChannelBusSendPosition, Kestrune::Common::OnlyCustomSetGet, false> positionProperty;

signals:
    void nameChanged();
    void gainChanged(float gain, float delta);
    void busSendPositionChanged(KestruneCore::ChannelBusSendPosition position);
    void enabledChanged(bool enabled);
    void isSendingToGroupBusChanged();
    void stereoModeChanged();
    void gainInAuxModeChanged();
    void enabledInAuxModeChanged();
    void enabledInGroupModeChanged();
};

} // namespace KestruneCore
