#pragma once

#include <memory>

namespace Quorvel::EXO {

class ExoMessage;
class ExoSlotLogger;
class IExoSettings;

// What an extra message handler may use of its card.
template<typename IListener>
class IMessageHandlerContext
{
public:
    virtual ~IMessageHandlerContext() = default;
    virtual const std::shared_ptr<ExoSlotLogger>& logger() const = 0;
    virtual const std::shared_ptr<IListener>& listener() const = 0;
    virtual const std::shared_ptr<IExoSettings>& settings() const = 0;
    virtual void queueMessage(const ExoMessage& message) = 0;
};

} // namespace Quorvel::EXO
