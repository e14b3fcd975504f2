/*
 * Tells a plug-in about changes to a channel's tone shaping at three levels: the two filters, the
 * equaliser as a whole, and single bands with their dynamics. Filter and equaliser callbacks need
 * only the channel's kind and number, while band callbacks add an index that counts from 0. A
 * plug-in mirroring a band has to store its values by kind, channel number and band together.
 */
#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceEqualiserBandType.h"
#include "plugins/api/InterfaceEqualiserBandDynamicsMode.h"
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of a channel's filters, equaliser and equaliser bands.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IChannelEqualiserChangeListener
{
public:
    virtual ~IChannelEqualiserChangeListener() = default;

    virtual bool isListening() const = 0;
    // The filters have their own enables, separate from equaliserEnabledChanged.
    virtual void highPassFilterEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void highPassFilterFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, float frequency) = 0;
    virtual void lowPassFilterEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void lowPassFilterFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, float frequency) = 0;
    virtual void equaliserEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void equaliserBandQValueChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, float qValue) = 0;
    virtual void equaliserBandGainChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, float gain) = 0;
    // An int, since bands work in whole hertz: a request for 1000.9 through the controller is cut
    // to 1000. The filter frequencies above stay float.
    virtual void equaliserBandFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, int frequency) = 0;
    // channelType is the kind of channel and type the kind of band.
    virtual void equaliserBandTypeChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, InterfaceEqualiserBandType type) = 0;
    // Concerns the dynamics of this one band, not the band itself or the equaliser.
    virtual void equaliserBandDynamicsEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, bool enabled) = 0;
    virtual void equaliserBandDynamicsThresholdChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, float threshold) = 0;
    virtual void equaliserBandDynamicsModeChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, InterfaceEqualiserBandDynamicsMode mode) = 0;
    virtual void equaliserBandDynamicsRatioChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, float ratio) = 0;
    virtual void equaliserBandDynamicsAttackChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, float attack) = 0;
    virtual void equaliserBandDynamicsReleaseChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 band, float release) = 0;
};

} // namespace Kestrune
