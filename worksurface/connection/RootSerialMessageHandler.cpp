/*
 * Hands a section's messages and events on to its handlers, which it co-owns and walks in the
 * order of adding.
 */
#include "worksurface/connection/RootSerialMessageHandler.h"

#include <algorithm>

namespace Kestrune::Worksurface {

bool RootSerialMessageHandler::handle(const SerialMessage& message)
{
    // With no handlers the result is false, so the caller sees the message as unconsumed.
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&message](const auto& handler) { return handler->handle(message); });
}

void RootSerialMessageHandler::onEvent(SectionEvent event)
{
    for (const auto& handler : m_handlers)
        handler->onEvent(event);
}

void RootSerialMessageHandler::add(const std::shared_ptr<ISerialMessageHandler>& handler)
{
    // Handlers are compared by pointer; null is dropped because the loops above call through each
    // entry unchecked.
    if (!handler || std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end())
        return;
    m_handlers.push_back(handler);
}

} // namespace Kestrune::Worksurface
