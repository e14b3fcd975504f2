#pragma once

#include "core/io/AudioSourceBase.h"

namespace Kestrune::Core {

// The master's three-socket output point. The centre socket takes part only in LCR
// (as the centre leg) and LRM (as a mono third signal); the width is kept for
// setEnabled and starts as Mono, whatever mode the centre socket was built with.
class LcrSource : public AudioSourceBase<ILcrAudioSource>
{
public:
    // The centre comes second here.
    LcrSource(std::shared_ptr<KestruneCore::ISenderSocket> leftSocket,
              std::shared_ptr<KestruneCore::ISenderSocket> centerSocket,
              std::shared_ptr<KestruneCore::ISenderSocket> rightSocket);

    std::weak_ptr<KestruneCore::ISenderSocket> centerSocket() const override;
    void setEnabled(bool enabled) override;
    void setStereoMode(ChannelMode mode) override;

private:
    bool usesCenterSocket() const;

    ChannelMode m_mode = ChannelMode::Mono;
    const std::shared_ptr<KestruneCore::ISenderSocket> m_centerSocket;
};

} // namespace Kestrune::Core
