#pragma once

#include "exo/ExoCardType.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvel::EXO {

class ExoMessage;

// A card as its slot drives it.
class ILibraryExoCard
{
public:
    virtual ~ILibraryExoCard() = default;
    virtual ExoCardType type() const = 0;
    virtual std::uint8_t version() const = 0;
    virtual const std::string& fpgaVersion() const = 0;
    virtual void requestCardStatus() = 0;
    // Every status reply of the card's type.
    virtual void updateCardData(std::uint8_t version, const std::string& fpgaVersion, std::uint32_t cardSampleRate) = 0;
    // Every card message the slot does not handle itself.
    virtual void process(const ExoMessage& message) = 0;
    // The data of a card status reply.
    virtual void processCardStatus(const std::uint8_t* data, std::size_t size) = 0;
    // Every pump step while no FPGA update runs.
    virtual void processEvents() = 0;
};

} // namespace Quorvel::EXO
