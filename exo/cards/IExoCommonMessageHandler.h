#pragma once

#include "exo/cards/IMessageHandlerContext.h"

namespace Quorvel::EXO {

class ExoMessage;

// A message handler shared by several card kinds, installed in their card base.
template<typename IListener>
class IExoCommonMessageHandler
{
public:
    // True when the handler consumed the message; a null context consumes nothing.
    virtual bool handle(const ExoMessage& message, IMessageHandlerContext<IListener>* context) = 0;

protected:
    // Handlers are owned through shared pointers, which delete the concrete class.
    ~IExoCommonMessageHandler() = default;
};

} // namespace Quorvel::EXO
