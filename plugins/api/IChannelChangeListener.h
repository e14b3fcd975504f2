/*
 * Lets a plug-in follow a channel's main values: the host calls in with the channel's kind and
 * number and the value that changed.
 */
#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceControlGroupMode.h"
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Channel-level changes.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IChannelChangeListener
{
public:
    virtual ~IChannelChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void channelGainChanged(InterfaceChannelType channelType, quint16 channelNumber, float gain) = 0;
    // Fader and control-group gain combined, as in getChannelTotalGain: a fader at -10 dB with a
    // group gain of +4 dB gives -6 dB.
    virtual void channelTotalGainChanged(InterfaceChannelType channelType, quint16 channelNumber, float totalGain) = 0;
    virtual void channelMuteChanged(InterfaceChannelType channelType, quint16 channelNumber, bool muted) = 0;
    virtual void channelSoloChanged(InterfaceChannelType channelType, quint16 channelNumber, bool soloed) = 0;
    virtual void channelStereoChanged(InterfaceChannelType channelType, quint16 channelNumber, bool stereo) = 0;
    virtual void channelNameChanged(InterfaceChannelType channelType, quint16 channelNumber, const QString& name) = 0;
    virtual void channelPanBalanceChanged(InterfaceChannelType channelType, quint16 channelNumber, float balance) = 0;
    // The control-group mute is reported apart from the channel's own mute in channelMuteChanged,
    // so a plug-in that shows whether a channel is muted at all needs both.
    virtual void channelControlGroupMuteChanged(InterfaceChannelType channelType, quint16 channelNumber, bool muted) = 0;
    virtual void channelControlGroupGainChanged(InterfaceChannelType channelType, quint16 channelNumber, float gain) = 0;
    // Addressed by the control group's number alone, with no channel kind.
    virtual void controlGroupChannelModeChanged(quint16 controlGroupNumber, InterfaceControlGroupMode mode) = 0;
};

} // namespace Kestrune
