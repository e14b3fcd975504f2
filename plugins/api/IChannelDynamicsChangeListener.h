/*
 * Carries a channel's dynamics changes to a plug-in in two families, multiband and keyed. A mode,
 * enable or filter change concerns a whole block, so channel kind and number are enough to place
 * it. From the threshold on, the multiband callbacks add a processor number, while the keyed ones
 * need none because that block has a single processor. The plug-in implements these methods and
 * the host calls them by their place in the virtual table, so a method added even at the end has
 * no slot in a plug-in built earlier.
 */
#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceMultiBandDynamicsMode.h"
#include "plugins/api/InterfaceKeyedDynamicsMode.h"
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of a channel's multiband and keyed dynamics.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IChannelDynamicsChangeListener
{
public:
    virtual ~IChannelDynamicsChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void multibandDynamicsModeChanged(InterfaceChannelType channelType, quint16 channelNumber, InterfaceMultiBandDynamicsMode mode) = 0;
    virtual void multibandDynamicsEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    // One filter frequency serves the whole multiband block, hence no processor number.
    virtual void multibandDynamicsHighPassFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, float frequency) = 0;
    virtual void multibandDynamicsLowPassFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, float frequency) = 0;
    virtual void keyedDynamicsModeChanged(InterfaceChannelType channelType, quint16 channelNumber, InterfaceKeyedDynamicsMode mode) = 0;
    virtual void keyedDynamicsEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, bool enabled) = 0;
    virtual void keyedDynamicsHighPassFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, float frequency) = 0;
    virtual void keyedDynamicsLowPassFrequencyChanged(InterfaceChannelType channelType, quint16 channelNumber, float frequency) = 0;
    // processorNumber is 0, 1 or 2, as in IChannelDynamicsController. It and channelNumber are
    // both quint16, so an override that swaps the two still compiles but mixes up channel and
    // processor.
    virtual void multibandDynamicsThresholdChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float threshold) = 0;
    virtual void keyedDynamicsThresholdChanged(InterfaceChannelType channelType, quint16 channelNumber, float threshold) = 0;
    virtual void multibandDynamicsAttackChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float attack) = 0;
    virtual void keyedDynamicsAttackChanged(InterfaceChannelType channelType, quint16 channelNumber, float attack) = 0;
    virtual void multibandDynamicsReleaseChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float release) = 0;
    virtual void keyedDynamicsReleaseChanged(InterfaceChannelType channelType, quint16 channelNumber, float release) = 0;
    virtual void multibandDynamicsGainChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float gain) = 0;
    virtual void keyedDynamicsGainChanged(InterfaceChannelType channelType, quint16 channelNumber, float gain) = 0;
    virtual void multibandDynamicsRatioChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float ratio) = 0;
    virtual void keyedDynamicsRatioChanged(InterfaceChannelType channelType, quint16 channelNumber, float ratio) = 0;
    // A code rather than a width in dB: 0 hard, 1 medium, 2 soft, the same as the controller uses.
    virtual void multibandDynamicsKneeChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, int knee) = 0;
    virtual void keyedDynamicsKneeChanged(InterfaceChannelType channelType, quint16 channelNumber, int knee) = 0;
    // IChannelDynamicsController reads and sets hold for the keyed processor only, so a plug-in
    // that wants a multiband processor's hold should remember the value it gets here.
    virtual void multibandDynamicsHoldChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float hold) = 0;
    virtual void keyedDynamicsHoldChanged(InterfaceChannelType channelType, quint16 channelNumber, float hold) = 0;
    // As with hold, the controller interface has a range for the keyed processor only.
    virtual void multibandDynamicsRangeChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, float range) = 0;
    virtual void keyedDynamicsRangeChanged(InterfaceChannelType channelType, quint16 channelNumber, float range) = 0;
    // Listen is held per processor: a change for processor 1 says nothing about 0 and 2.
    virtual void multibandDynamicsListenChanged(InterfaceChannelType channelType, quint16 channelNumber, quint16 processorNumber, bool listen) = 0;
    virtual void keyedDynamicsListenChanged(InterfaceChannelType channelType, quint16 channelNumber, bool listen) = 0;
};

} // namespace Kestrune
