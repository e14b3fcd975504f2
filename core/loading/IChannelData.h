/*
 * Gives the input, bus and control group records one shared base of getter and setter pairs, so
 * code that needs only these common values can work on any of the three.
 */
#pragma once

#include "core/console/ChannelMode.h"

#include <QString>

namespace KestruneCore {

// The stored values common to every channel record.
class IChannelData
{
public:
    virtual ~IChannelData() = default;

    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual Kestrune::Core::ChannelMode stereoMode() const = 0;
    virtual void setStereoMode(Kestrune::Core::ChannelMode mode) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual bool muted() const = 0;
    virtual void setMuted(bool muted) = 0;
};

} // namespace KestruneCore
