#pragma once

#include <memory>

namespace KestruneCore {
class ISenderSocket;
}

namespace Kestrune::Core {

class ICopyableSenderSocketProperties;

// A receiver socket as a copy, a paste or a preset reads it: its route and the preamp
// values of the sender feeding it.
class ICopyableReceiverSocket
{
public:
    virtual ~ICopyableReceiverSocket() = default;

    virtual std::weak_ptr<KestruneCore::ISenderSocket> routedSocket() const = 0;
    // The routed sender's values; null while no live sender is routed.
    virtual const ICopyableSenderSocketProperties* socketProperties() const = 0;
};

} // namespace Kestrune::Core
