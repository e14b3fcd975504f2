/*
 * Lets the host control one slot and query its card, while results and events come back through
 * the listeners.
 */
#pragma once

#include "exo/CardUpdateTarget.h"
#include "exo/HostEngineType.h"

#include <cstdint>
#include <memory>

namespace Quorvel::EXO {

class IExoCardUpdateListener;

// What the host holds for each expansion slot.
class IExoSlot
{
public:
    virtual ~IExoSlot() = default;
    virtual bool cardReady() const = 0;
    virtual void disconnectCard() = 0;
    virtual void restart() = 0;
    virtual void sendEcho(const std::uint8_t* data, unsigned long count) = 0;
    virtual void overrideCardEngineType(HostEngineType type) = 0;
    virtual void requestCardEngineType() = 0;
    virtual void setCardTimeoutDisabled(bool disabled) = 0;
    virtual bool currentCardRequiresUpdate(CardUpdateTarget target) const = 0;
    // Overriding only one update overload hides the other from callers that use the implementing
    // class directly.
    virtual bool update(CardUpdateTarget target) = 0;
    // Passed by value, so the slot can share ownership of the listener while the update runs.
    virtual bool update(std::shared_ptr<IExoCardUpdateListener> listener, CardUpdateTarget target) = 0;
};

} // namespace Quorvel::EXO
