#pragma once

#include <QString>

namespace EMS {
class EngineMessage;
}

namespace Kestrune {
namespace Engine {

// Decides which received engine messages the messenger passes on, and hears of every
// error the messenger records.
class IEngineReceiveFilter
{
public:
    virtual ~IEngineReceiveFilter() = default;

    virtual bool receiveEnabledFor(const EMS::EngineMessage& message) const = 0;
    virtual void receiveError(const EMS::EngineMessage& message, const QString& error, unsigned int errorCount) = 0;
};

} // namespace Engine
} // namespace Kestrune
