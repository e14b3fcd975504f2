#pragma once

#include "common/OscAddress.h"
#include "core/console/IChannelBusSend.h"

#include <atomic>

namespace KestruneCore {

class IBus;

// The send of one input, bus or master channel to one aux/group bus or the master bus. What
// it presents follows the bus's mode, read anew on every call: to a bus in aux mode an input
// sends at its aux level with its aux switch; to a bus in group or master mode it is assigned
// at unity with its group switch. Both switches and the aux level survive every mode switch.
class ChannelBusSend : public IChannelBusSend
{
    Q_OBJECT

public:
    ChannelBusSend(Common::OscAddress address, quint16 engineChannelId, ChannelType channelType,
                   quint16 channelNumber, IBus* bus, Kestrune::Core::IPanner* panner, IConsoleState* consoleState,
                   QObject* parent = nullptr);

    Common::OscAddress address() const override;

    quint16 engineChannelId() const override;
    ChannelType channelType() const override;
    quint16 channelNumber() const override;
    quint16 busId() const override;
    quint16 busNumber() const override;
    QString name() const override;
    void setGain(float gain) override;
    void setEnabled(bool enabled) override;
    void setBusSendPosition(ChannelBusSendPosition position) override;
    void soloBusMaster(bool soloed) override;
    bool isSendingToGroupBus() const override;
    bool isSendingToMasterBus() const override;
    Kestrune::Core::ChannelMode stereoMode() const override;
    Kestrune::Core::IPanner* panner() const override;
    void setSendingBusChannel(IBusChannel* channel) override;
    float gainInAuxMode() const override;
    void setGainInAuxMode(float gain) override;
    bool enabledInAuxMode() const override;
    void setEnabledInAuxMode(bool enabled) override;
    bool enabledInGroupMode() const override;
    void setEnabledInGroupMode(bool enabled) override;
    void copy(const Kestrune::Core::ICopyableChannelBusSend& source,
              const Kestrune::Core::ChannelBusSendCopyScope& scope) override;

    float gainPropertySetter(const float& gain) override;
    float gainPropertyGangDeltaSetter(const float& delta) override;
    float gainPropertyGetter() const override;
    bool enabledPropertySetter(const bool& enabled) override;
    bool enabledPropertyGetter() const override;
    bool positionPropertySetter(const ChannelBusSendPosition& position) override;
    ChannelBusSendPosition positionPropertyGetter() const override;

    float gain() const override;
    bool enabled() const override;
    ChannelBusSendPosition busSendPosition() const override;
    const Kestrune::Core::ICopyablePanner* copyablePan() const override;
    BusMode busMode() const override;

public slots:
    void setDefaults() override;
    void onBusModeChanged();

private:
    enum class SendMode
    {
        Aux,
        Group,
        Inactive,
    };

    SendMode sendMode() const;
    bool sendingBusIsMaster() const;
    // A move onto or off the closed level also changes whether the send reads as on.
    void announceEnableAtClosedLevel(float oldEffectiveGain);
    void onSendingBusModeChanged();

    const Common::OscAddress m_address;
    const quint16 m_engineChannelId;
    const ChannelType m_channelType;
    const quint16 m_channelNumber;
    IBus* m_bus;
    Kestrune::Core::IPanner* m_panner;
    // Written by the GUI thread and a recall worker, read by the scene and the plug-in bridge
    // in their own threads.
    std::atomic<float> m_gainInAuxMode{BusGainLimits::Min};
    std::atomic<bool> m_enabledInAuxMode{false};
    std::atomic<bool> m_enabledInGroupMode{false};
    std::atomic<ChannelBusSendPosition> m_position{ChannelBusSendPosition::PostFade};
    IBusChannel* m_sendingBus = nullptr;
};

} // namespace KestruneCore
