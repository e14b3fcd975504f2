/*
 * Lets a plug-in read and change a channel's filters, its equaliser and the bands inside it. The
 * enables are separate: one for each filter, one for the equaliser and one for each band's
 * dynamics, so switching one leaves the others to their own setters. Band operations take the band
 * index after the channel number. Setters return nothing, so the result is seen through the getter
 * or IChannelEqualiserChangeListener. Keep the declaration order, since a method inserted in the
 * middle would shift the virtual slots that built plug-ins call.
 */
#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceEqualiserBandDynamicsMode.h"
#include "plugins/api/InterfaceEqualiserBandType.h"

#include <QtGlobal>

namespace Kestrune {

// An audio channel's high- and low-pass filters, its equaliser and each band (by index
// from 0) with its band dynamics. The order of the operations is the contract with
// separately built plug-ins.
class IChannelEqualiserController
{
public:
    virtual ~IChannelEqualiserController() = default;

    // A float, unlike a band's frequency, which is kept in whole hertz.
    virtual void setHighPassFilterFrequency(InterfaceChannelType type, quint16 number, float frequency) = 0;
    virtual float getHighPassFilterFrequency(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setHighPassFilterEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getHighPassFilterEnabled(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setLowPassFilterFrequency(InterfaceChannelType type, quint16 number, float frequency) = 0;
    virtual float getLowPassFilterFrequency(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setLowPassFilterEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getLowPassFilterEnabled(InterfaceChannelType type, quint16 number) const = 0;
    virtual void setEqualiserEnabled(InterfaceChannelType type, quint16 number, bool enabled) = 0;
    virtual bool getEqualiserEnabled(InterfaceChannelType type, quint16 number) const = 0;
    // number and band are both quint16, so swapping them compiles but reaches another channel's
    // band. The first band is 0.
    virtual void setEqualiserBandQValue(InterfaceChannelType type, quint16 number, quint16 band, float qValue) = 0;
    virtual float getEqualiserBandQValue(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    virtual void setEqualiserBandGain(InterfaceChannelType type, quint16 number, quint16 band, float gain) = 0;
    virtual float getEqualiserBandGain(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    // Whole hertz: the value is truncated toward zero.
    virtual void setEqualiserBandFrequency(InterfaceChannelType type, quint16 number, quint16 band,
                                           float frequency) = 0;
    // Returns a float that holds whole hertz: after a request for 440.7 it reads 440.0. Comparing
    // it with the requested value for equality can therefore fail.
    virtual float getEqualiserBandFrequency(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    // type selects the channel and bandType is the value to store.
    virtual void setEqualiserBandType(InterfaceChannelType type, quint16 number, quint16 band,
                                      InterfaceEqualiserBandType bandType) = 0;
    virtual InterfaceEqualiserBandType getEqualiserBandType(InterfaceChannelType type, quint16 number,
                                                            quint16 band) const = 0;
    // Affects the dynamics of this band alone; the equaliser's own enable is setEqualiserEnabled.
    virtual void setEqualiserBandDynamicsEnabled(InterfaceChannelType type, quint16 number, quint16 band,
                                                 bool enabled) = 0;
    virtual bool getEqualiserBandDynamicsEnabled(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    // Any value but Over stores Under.
    virtual void setEqualiserBandDynamicsMode(InterfaceChannelType type, quint16 number, quint16 band,
                                              InterfaceEqualiserBandDynamicsMode mode) = 0;
    // Not const, so it cannot be called through a const pointer or reference, and an
    // implementation must leave const off as well for its override to match. For an existing band
    // it gives Over or Under, as the setter stores nothing else.
    virtual InterfaceEqualiserBandDynamicsMode getEqualiserBandDynamicsMode(InterfaceChannelType type, quint16 number,
                                                                            quint16 band) = 0;
    virtual void setEqualiserBandDynamicsThreshold(InterfaceChannelType type, quint16 number, quint16 band,
                                                   float threshold) = 0;
    // Not const either, unlike the ratio, attack and release getters below.
    virtual float getEqualiserBandDynamicsThreshold(InterfaceChannelType type, quint16 number, quint16 band) = 0;
    // Ratio, threshold, attack and release are stored apart from the enable, each with its own
    // setter, so setting up a band's dynamics takes several calls and listeners may see the steps
    // one by one.
    virtual void setEqualiserBandDynamicsRatio(InterfaceChannelType type, quint16 number, quint16 band,
                                               float ratio) = 0;
    virtual float getEqualiserBandDynamicsRatio(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    virtual void setEqualiserBandDynamicsAttack(InterfaceChannelType type, quint16 number, quint16 band,
                                                float attack) = 0;
    virtual float getEqualiserBandDynamicsAttack(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    virtual void setEqualiserBandDynamicsRelease(InterfaceChannelType type, quint16 number, quint16 band,
                                                 float release) = 0;
    virtual float getEqualiserBandDynamicsRelease(InterfaceChannelType type, quint16 number, quint16 band) const = 0;
    // Flattens every band; the filters and the equaliser's enable stay as they are.
    virtual void flatten(InterfaceChannelType type, quint16 number) = 0;
};

} // namespace Kestrune
