#pragma once

#include "core/io/IPortScanner.h"
#include "core/processing/AutomixerMode.h"
#include "core/processing/MixerType.h"

#include <QtGlobal>
#include <QtPlugin>

#include <memory>

namespace Kestrune::Core {

class ExoCard;

// The port scanner of an expansion slot. Besides the session lifecycle it follows the card
// in the slot, conforms the slot's port to it and carries the automixer's settings to an
// automixer card.
class IExoPortScanner : public IPortScanner
{
public:
    ~IExoPortScanner() override = default;

    virtual const std::shared_ptr<ExoCard>& exoCard() const = 0;
    // The card library's sync-source code: a port of the card from 0, 253 free-running
    // 48 kHz, 254 word clock, 255 sync to host.
    virtual void setSyncSource(quint8 syncSource) = 0;
    virtual bool conformsToCurrentHardware() const = 0;
    virtual bool connectedHardwareSupported() const = 0;
    virtual void requestCardStatus() const = 0;
    // A hard conform to the card's hardware.
    virtual void conformToHardware() = 0;
    virtual void resetPortData() = 0;
    virtual void setAutomixerFloor(MixerType mixer, float floor) = 0;
    virtual void setAutomixerEnabled(MixerType mixer, bool enabled) = 0;
    virtual void setAutomixerMemberMode(unsigned short memberNumber, AutomixerMode mode) = 0;
    virtual void setAutomixerMemberWeight(unsigned short memberNumber, float weight) = 0;
};

} // namespace Kestrune::Core

Q_DECLARE_INTERFACE(Kestrune::Core::IExoPortScanner, "IExoPortScanner")
