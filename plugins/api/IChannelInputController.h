#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceInputPolarity.h"

#include <QtGlobal>

namespace Kestrune {

// The front of an audio channel's strip: input stage, Valvora tube block, delay and, for
// input channels only, the hardware input sockets routed to the channel. Reads answer at
// once; setters are requests that run later in the GUI thread. The order of the
// operations is the contract with separately built plug-ins.
class IChannelInputController
{
public:
    virtual ~IChannelInputController() = default;

    virtual void setInputTrim(InterfaceChannelType type, quint16 number, float trim) = 0;
    virtual float getInputTrim(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setInputPolarity(InterfaceChannelType type, quint16 number, InterfaceInputPolarity polarity) = 0;
    virtual InterfaceInputPolarity getInputPolarity(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setInputBalance(InterfaceChannelType type, quint16 number, float balance) = 0;
    virtual float getInputBalance(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setGainTrackingEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getGainTrackingEnabled(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setInputWidth(InterfaceChannelType type, quint16 number, float width) = 0;
    virtual float getInputWidth(InterfaceChannelType type, quint16 number) const = 0;
    virtual bool hasSocketRouted(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setInputSocketGain(InterfaceChannelType type, quint16 number, float gain) = 0;
    virtual float getInputSocketGain(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setSocketPhantomPowerEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getSocketPhantomPowerEnabled(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setSocketPadEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getSocketPadEnabled(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setValvoraBias(InterfaceChannelType type, quint16 number, int bias) = 0;
    virtual int getValvoraBias(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setValvoraDrive(InterfaceChannelType type, quint16 number, float drive) = 0;
    virtual float getValvoraDrive(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setValvoraEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getValvoraEnabled(InterfaceChannelType type, quint16 number) const = 0;
    // Seconds.
    virtual void setDelay(InterfaceChannelType type, quint16 number, float delay) = 0;
    virtual float getDelay(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setDelayEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getDelayEnabled(InterfaceChannelType type, quint16 number) const = 0;
};

} // namespace Kestrune
