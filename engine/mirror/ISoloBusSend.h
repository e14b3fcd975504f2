#pragma once

namespace Kestrune {
namespace Engine {

// A send into a solo bus.
class ISoloBusSend
{
public:
    virtual ~ISoloBusSend() = default;

    // Re-sends the send's state.
    virtual void initialize() = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace Engine
} // namespace Kestrune
