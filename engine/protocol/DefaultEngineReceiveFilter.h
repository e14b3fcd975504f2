#pragma once

#include "engine/protocol/IEngineReceiveFilter.h"

namespace Kestrune {
namespace Engine {

// Passes every received message and ignores errors.
class DefaultEngineReceiveFilter : public IEngineReceiveFilter
{
public:
    bool receiveEnabledFor(const EMS::EngineMessage& message) const override;
    void receiveError(const EMS::EngineMessage& message, const QString& error, unsigned int errorCount) override;
};

} // namespace Engine
} // namespace Kestrune
