#pragma once

#include "exo/ExoCardType.h"
#include "exo/ExoMessageType.h"
#include "exo/cards/BackplaneRate.h"
#include "exo/cards/ExoSyncSource.h"

#include <cstddef>
#include <cstdint>

namespace Quorvel::EXO {

// What every card offers the host. The per-card interfaces append their own operations.
class IExoCard
{
public:
    virtual ~IExoCard() = default;
    virtual ExoCardType type() const = 0;
    virtual void requestCardStatus() = 0;
    // Automatic sync mode, re-sending the stored source.
    virtual void setAutoSyncSource() = 0;
    // A fixed source, checked against the sources the card type offers.
    virtual void setSyncSource(ExoSyncSource source) = 0;
    virtual void setBackplaneRate(BackplaneRate rate) = 0;
    virtual void sendMessage(ExoMessageType type, std::uint8_t deviceId, const std::uint8_t* data, std::size_t size) = 0;
};

} // namespace Quorvel::EXO
