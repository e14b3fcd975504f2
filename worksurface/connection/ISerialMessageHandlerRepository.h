#pragma once

#include <memory>

namespace Kestrune::Worksurface {

class ISerialMessageHandler;

// Where the section factory registers the section and its components as receivers.
class ISerialMessageHandlerRepository
{
public:
    virtual ~ISerialMessageHandlerRepository() = default;

    virtual void add(const std::shared_ptr<ISerialMessageHandler>& handler) = 0;
};

} // namespace Kestrune::Worksurface
