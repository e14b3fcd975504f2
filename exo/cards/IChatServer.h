#pragma once

#include <cstdint>
#include <memory>

namespace Quorvel::EXO {

class IChatListener;
class PilotraMessage;

// A card that carries Pilotra chat to and from remote devices.
class IChatServer
{
public:
    virtual ~IChatServer() = default;
    // A listener already registered is not added again.
    virtual void addListener(const std::shared_ptr<IChatListener>& listener) = 0;
    virtual void sendMessage(std::uint8_t deviceId, const PilotraMessage& message) = 0;
};

} // namespace Quorvel::EXO
