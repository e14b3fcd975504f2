#pragma once

#include "plugins/api/InterfaceChannelInfo.h"
#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceControlGroupMode.h"
#include "plugins/api/InterfaceMeterType.h"

#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Channel-level access to any channel, addressed by kind and number. Reads answer at once;
// setters are requests that run later in the GUI thread. What does not exist reads as
// 0, 0.0, false or an empty name, and its requests do nothing. The order of the
// operations is the contract with separately built plug-ins.
class IChannelController
{
public:
    virtual ~IChannelController() = default;

    virtual quint64 getChannelInputMeterId(InterfaceChannelType type, quint16 number,
                                           InterfaceMeterType meterType) const = 0;
    virtual quint64 getChannelOutputMeterId(InterfaceChannelType type, quint16 number,
                                            InterfaceMeterType meterType) const = 0;
    virtual void setChannelGain(InterfaceChannelType type, quint16 number, float gain) = 0;
    virtual float getChannelGain(InterfaceChannelType type, quint16 number) const = 0;
    // Fader plus control-group gain, -150..30 dB; a closed fader stays closed.
    virtual float getChannelTotalGain(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setChannelMute(InterfaceChannelType type, quint16 number, bool muted) = 0;
    // The channel's own mute; a control group's mute does not count.
    virtual bool getChannelMute(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setChannelSolo(InterfaceChannelType type, quint16 number, bool soloed) = 0;
    virtual bool getChannelSolo(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setChannelPanBalance(InterfaceChannelType type, quint16 number, float balance) = 0;
    virtual float getChannelPanBalance(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setChannelStereo(InterfaceChannelType type, quint16 number, bool stereo) = 0;
    virtual bool getChannelStereo(InterfaceChannelType type, quint16 number) const = 0;
    // The channel keeps at most the first 18 characters.
    virtual void setChannelName(InterfaceChannelType type, quint16 number, const QString& name) = 0;
    virtual QString getChannelName(InterfaceChannelType type, quint16 number) const = 0;
    virtual bool getChannelControlGroupMute(InterfaceChannelType type, quint16 number) const = 0;
    virtual float getChannelControlGroupGain(InterfaceChannelType type, quint16 number) const = 0;
    virtual InterfaceChannelInfo getChannelInfo(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setControlGroupChannelMode(quint16 number, InterfaceControlGroupMode mode) = 0;
    virtual InterfaceControlGroupMode getControlGroupChannelMode(quint16 number) const = 0;
};

} // namespace Kestrune
