#pragma once

#include <memory>

namespace KestruneCore {
class ICard;
}

namespace Kestrune::Core {

class CardConfiguration;

// Makes a card of the local I/O port with all its sockets.
class ILocalCardFactory
{
public:
    virtual ~ILocalCardFactory() = default;

    virtual std::shared_ptr<KestruneCore::ICard> createLocalCard(const CardConfiguration& configuration) const = 0;
};

} // namespace Kestrune::Core
