#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceInputPolarity.h"
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of a channel's input stage, sockets, Valvora block and delay.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IChannelInputChangeListener
{
public:
    virtual ~IChannelInputChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void inputTrimChanged(InterfaceChannelType channelType, quint16 channelNumber, float trim) = 0;
    virtual void inputPolarityChanged(InterfaceChannelType channelType, quint16 channelNumber, InterfaceInputPolarity polarity) = 0;
    virtual void inputBalanceChanged(InterfaceChannelType channelType, quint16 channelNumber, float balance) = 0;
    virtual void gainTrackingEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void inputWidthChanged(InterfaceChannelType channelType, quint16 channelNumber, float width) = 0;
    virtual void inputSocketGainChanged(InterfaceChannelType channelType, quint16 channelNumber, float gain) = 0;
    virtual void socketPhantomPowerEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void socketPadEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void valvoraBiasChanged(InterfaceChannelType channelType, quint16 channelNumber, int bias) = 0;
    virtual void valvoraDriveChanged(InterfaceChannelType channelType, quint16 channelNumber, float drive) = 0;
    virtual void valvoraEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void delayChanged(InterfaceChannelType channelType, quint16 channelNumber, float delay) = 0;
    virtual void delayEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
};

} // namespace Kestrune
