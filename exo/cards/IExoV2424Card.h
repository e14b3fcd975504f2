/*
 * Host-side interface to a V2424 card, joining three socket controller interfaces so that code
 * needing only gain, phantom power or pad can work through that one base. Calls differ in how they
 * address their target: socket settings take a card-wide number, rack settings a rack id, and
 * redundancy neither. A firmware version of 2.5 reads as 2 * 256 + 5 = 517.
 */
#pragma once

#include "exo/cards/IExoCard.h"
#include "exo/cards/ISocketGainController.h"
#include "exo/cards/ISocketPadController.h"
#include "exo/cards/ISocketPhantomPowerController.h"
#include "exo/cards/V2424LCDColour.h"

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The V2424 card (code 32) and the stage racks behind it. Sockets are numbered card-wide.
class IExoV2424Card : public IExoCard,
                      public ISocketGainController,
                      public ISocketPhantomPowerController,
                      public ISocketPadController
{
public:
    ~IExoV2424Card() override = default;
    virtual void resetRack(std::uint8_t rackId) = 0;
    virtual void enableRedundancy(bool on) = 0;
    // The number goes together with the input flag, and the text is passed by value, so the
    // implementation owns its copy.
    virtual void setSocketLCD(std::uint8_t socket, bool input, std::string text, V2424LCDColour colour) = 0;
    virtual void setChannelLCD(std::uint8_t socket, bool input, std::string text, V2424LCDColour colour) = 0;
    virtual void setLCDBrightness(std::uint8_t rackId, std::uint8_t value) = 0;
    virtual void setLCDContrast(std::uint8_t rackId, std::uint8_t value) = 0;
    // Major * 256 + minor; 0 for an unknown rack.
    virtual std::uint32_t getRackFirmwareVersion(std::uint8_t rackId) const = 0;
};

} // namespace Quorvel::EXO
