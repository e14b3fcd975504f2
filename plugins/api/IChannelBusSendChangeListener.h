#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of a channel's bus sends.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IChannelBusSendChangeListener
{
public:
    virtual ~IChannelBusSendChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void channelBusSendEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 busNumber, bool toGroupBus, bool enabled) = 0;
    virtual void channelBusSendGainChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 busNumber, float gain) = 0;
    virtual void channelBusSendPanBalanceChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 busNumber, float balance) = 0;
};

} // namespace Kestrune
