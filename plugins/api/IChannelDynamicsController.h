/*
 * Gives a plug-in read and write access to a channel's dynamics, one setter and one getter for
 * each value. Mode, enable and the two filter frequencies belong to a whole block; the remaining
 * multiband values belong to one processor and take its number as well. Setters return nothing, so
 * a caller learns the outcome from the getter or from the matching callback of
 * IChannelDynamicsChangeListener. Plug-ins call these methods by their place in the virtual table:
 * a method inserted in the middle would shift the later ones and make an already built plug-in
 * call the wrong one.
 */
#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceKeyedDynamicsMode.h"
#include "plugins/api/InterfaceMultiBandDynamicsMode.h"

#include <QtGlobal>

namespace Kestrune {

// The multiband dynamics (three processors, numbered 0, 1 and 2 by their engine band) and
// the keyed dynamics (one processor) of an audio channel. A knee is 0 hard, 1 medium,
// 2 soft. The order of the operations is the contract with separately built plug-ins.
class IChannelDynamicsController
{
public:
    virtual ~IChannelDynamicsController() = default;

    // Below 3 a multiband processor's meter; 3 or more the keyed processor's.
    virtual quint64 getChannelDynamicsMeterId(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    // The mode applies to all three processors together. Multiband and keyed modes are separate
    // types, so a value of one does not stand in for the other.
    virtual void setMultibandDynamicsMode(InterfaceChannelType type, quint16 number, InterfaceMultiBandDynamicsMode mode) = 0;
    virtual InterfaceMultiBandDynamicsMode getMultibandDynamicsMode(InterfaceChannelType type, quint16 number) const = 0;
    // Switches the block as a whole; there is no enable for a single processor.
    virtual void setMultibandDynamicsEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getMultibandDynamicsEnabled(InterfaceChannelType type, quint16 number) const = 0;
    // The high- and low-pass frequencies here are part of the multiband block and distinct from
    // the channel's own filters, which IChannelEqualiserController handles.
    virtual void setMultibandDynamicsHighPassFrequency(InterfaceChannelType type, quint16 number, float frequency) = 0;
    virtual float getMultibandDynamicsHighPassFrequency(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setMultibandDynamicsLowPassFrequency(InterfaceChannelType type, quint16 number, float frequency) = 0;
    virtual float getMultibandDynamicsLowPassFrequency(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setKeyedDynamicsMode(InterfaceChannelType type, quint16 number, InterfaceKeyedDynamicsMode mode) = 0;
    virtual InterfaceKeyedDynamicsMode getKeyedDynamicsMode(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setKeyedDynamicsEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getKeyedDynamicsEnabled(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setKeyedDynamicsHighPassFrequency(InterfaceChannelType type, quint16 number, float frequency) = 0;
    virtual float getKeyedDynamicsHighPassFrequency(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setKeyedDynamicsLowPassFrequency(InterfaceChannelType type, quint16 number, float frequency) = 0;
    virtual float getKeyedDynamicsLowPassFrequency(InterfaceChannelType type, quint16 number) const = 0;
    // From here to the knee the keyed pair comes first and the multiband pair second, the reverse
    // of the listener's order. Keep each interface's own order when editing the two side by side.
    virtual void setKeyedDynamicsListen(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getKeyedDynamicsListen(InterfaceChannelType type, quint16 number) const = 0;
    // Listen is set for one processor at a time, so clearing it on the whole block takes three
    // calls, for 0, 1 and 2.
    virtual void setMultibandDynamicsListen(InterfaceChannelType type, quint16 number, quint16 processorNumber, bool enabled) = 0;
    virtual bool getMultibandDynamicsListen(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    virtual void setKeyedDynamicsThreshold(InterfaceChannelType type, quint16 number, float threshold) = 0;
    virtual float getKeyedDynamicsThreshold(InterfaceChannelType type, quint16 number) const = 0;
    // number is the channel and processorNumber the processor within it. Both are quint16, so
    // swapped arguments compile without complaint: channel 2, processor 0 would become channel 0,
    // processor 2.
    virtual void setMultibandDynamicsThreshold(InterfaceChannelType type, quint16 number, quint16 processorNumber, float threshold) = 0;
    virtual float getMultibandDynamicsThreshold(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    virtual void setKeyedDynamicsAttack(InterfaceChannelType type, quint16 number, float attack) = 0;
    virtual float getKeyedDynamicsAttack(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setMultibandDynamicsAttack(InterfaceChannelType type, quint16 number, quint16 processorNumber, float attack) = 0;
    virtual float getMultibandDynamicsAttack(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    // Keyed and multiband releases are independent values; setting this one goes to the keyed
    // processor and takes no processor number.
    virtual void setKeyedDynamicsRelease(InterfaceChannelType type, quint16 number, float release) = 0;
    virtual float getKeyedDynamicsRelease(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setMultibandDynamicsRelease(InterfaceChannelType type, quint16 number, quint16 processorNumber, float release) = 0;
    virtual float getMultibandDynamicsRelease(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    virtual void setKeyedDynamicsGain(InterfaceChannelType type, quint16 number, float gain) = 0;
    virtual float getKeyedDynamicsGain(InterfaceChannelType type, quint16 number) const = 0;
    // This gain belongs to one processor, so an equal change over the whole multiband block means
    // a read and a write for each of the three.
    virtual void setMultibandDynamicsGain(InterfaceChannelType type, quint16 number, quint16 processorNumber, float gain) = 0;
    virtual float getMultibandDynamicsGain(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    virtual void setKeyedDynamicsRatio(InterfaceChannelType type, quint16 number, float ratio) = 0;
    virtual float getKeyedDynamicsRatio(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setMultibandDynamicsRatio(InterfaceChannelType type, quint16 number, quint16 processorNumber, float ratio) = 0;
    virtual float getMultibandDynamicsRatio(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    // An int code from 0 to 2, not an amount: 1 asks for the medium knee.
    virtual void setKeyedDynamicsKnee(InterfaceChannelType type, quint16 number, int knee) = 0;
    virtual int getKeyedDynamicsKnee(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setMultibandDynamicsKnee(InterfaceChannelType type, quint16 number, quint16 processorNumber, int knee) = 0;
    virtual int getMultibandDynamicsKnee(InterfaceChannelType type, quint16 number, quint16 processorNumber) const = 0;
    // Hold, like range below, is offered for the keyed processor only; multiband changes of both
    // reach a plug-in through the listener interface.
    virtual void setKeyedDynamicsHold(InterfaceChannelType type, quint16 number, float hold) = 0;
    virtual float getKeyedDynamicsHold(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setKeyedDynamicsRange(InterfaceChannelType type, quint16 number, float range) = 0;
    virtual float getKeyedDynamicsRange(InterfaceChannelType type, quint16 number) const = 0;
};

} // namespace Kestrune
