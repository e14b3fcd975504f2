#pragma once

#include "exo/ExoCardType.h"

#include <memory>

namespace Quorvel::EXO {

// The one-shot factory a slot offers with a newly detected card. A listener that accepts
// the card calls `create` with itself before returning; the factory is valid only during
// the offer.
template<typename ICard, typename IListener>
class ISingleExoCardFactory
{
public:
    virtual ~ISingleExoCardFactory() = default;
    virtual ExoCardType type() const = 0;
    virtual std::shared_ptr<ICard> create(std::shared_ptr<IListener> listener) = 0;
};

} // namespace Quorvel::EXO
