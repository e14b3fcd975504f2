/*
 * Gives read access to a section's components and last known status, and takes the few commands
 * that concern the section as a whole. The surface looks a section up by its index, then searches
 * the component lists by id to lend handles.
 */
#pragma once

#include "worksurface/components/IFader.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace Kestrune::Worksurface {

class IButton;
class ILed;
class IMeter;
class IPot;
class IRgbLed;
class IRotary;

// One section of the surface with its components.
class ISection
{
public:
    virtual ~ISection() = default;

    virtual quint8 index() const = 0;
    virtual int firmwareVersion() const = 0;
    virtual int temperature() const = 0;
    // Only the master section has one.
    virtual std::shared_ptr<IPot> headphonePot() const = 0;
    // The lists are handed out by reference, so a caller must keep the section alive while using
    // one.
    virtual const std::vector<std::shared_ptr<IFader>>& faders() const = 0;
    virtual const std::vector<std::shared_ptr<IButton>>& buttons() const = 0;
    virtual const std::vector<std::shared_ptr<IRotary>>& rotaries() const = 0;
    virtual const std::vector<std::shared_ptr<ILed>>& leds() const = 0;
    virtual const std::vector<std::shared_ptr<IRgbLed>>& rgbLeds() const = 0;
    virtual const std::vector<std::shared_ptr<IMeter>>& meters() const = 0;
    virtual void setUpdating(bool updating) = 0;
    virtual void setUpdateProgress(quint8 percent) = 0;
    virtual void setFaderRestMode(IFader::RestMode mode) = 0;
};

} // namespace Kestrune::Worksurface
