#pragma once

#include "plugins/api/InterfaceChannelType.h"

#include <QtGlobal>

namespace Kestrune {

// A channel's sends, each found by the number of the bus it feeds (not by its position).
// The order of the operations is the contract with separately built plug-ins.
class IChannelBusSendController
{
public:
    virtual ~IChannelBusSendController() = default;

    virtual void setChannelBusSendGain(InterfaceChannelType type, quint16 number, quint16 busNumber, float gain) = 0;
    virtual float getChannelBusSendGain(InterfaceChannelType type, quint16 number, quint16 busNumber) const = 0;
    virtual void setChannelBusSendEnabled(InterfaceChannelType type, quint16 number, quint16 busNumber,
                                          bool enabled) = 0;
    virtual bool getChannelBusSendEnabled(InterfaceChannelType type, quint16 number, quint16 busNumber) const = 0;
    // The balance of the send's panner, -1..1.
    virtual void setChannelBusSendPanBalance(InterfaceChannelType type, quint16 number, quint16 busNumber,
                                             float balance) = 0;
    virtual float getChannelBusSendPanBalance(InterfaceChannelType type, quint16 number, quint16 busNumber) const = 0;
};

} // namespace Kestrune
