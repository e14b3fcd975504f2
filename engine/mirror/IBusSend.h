#pragma once

namespace Kestrune {
namespace Engine {

// A send into a bus.
class IBusSend
{
public:
    virtual ~IBusSend() = default;

    // The bus changed type, stereo flag or master mode: re-send the send's state.
    virtual void onBusMasterChanged() = 0;
};

} // namespace Engine
} // namespace Kestrune
