#pragma once

#include "worksurface/connection/ISerialMessageHandler.h"
#include "worksurface/connection/ISerialMessageHandlerRepository.h"

#include <memory>
#include <vector>

namespace Kestrune::Worksurface {

// The handlers of one section in the order they were added: a message goes to the first
// that consumes it, an event to all.
class RootSerialMessageHandler : public ISerialMessageHandler, public ISerialMessageHandlerRepository
{
public:
    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;
    // A handler already listed is not added again.
    void add(const std::shared_ptr<ISerialMessageHandler>& handler) override;

    std::size_t size() const { return m_handlers.size(); }

private:
    std::vector<std::shared_ptr<ISerialMessageHandler>> m_handlers;
};

} // namespace Kestrune::Worksurface
