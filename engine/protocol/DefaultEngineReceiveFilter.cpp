#include "engine/protocol/DefaultEngineReceiveFilter.h"

namespace Kestrune {
namespace Engine {

bool DefaultEngineReceiveFilter::receiveEnabledFor(const EMS::EngineMessage& /*message*/) const
{
    return true;
}

void DefaultEngineReceiveFilter::receiveError(const EMS::EngineMessage& /*message*/, const QString& /*error*/,
                                              unsigned int /*errorCount*/)
{
}

} // namespace Engine
} // namespace Kestrune
