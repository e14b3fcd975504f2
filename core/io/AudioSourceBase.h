#pragma once

#include "core/io/ILcrAudioSource.h"

#include <memory>

namespace Kestrune::Core {

// The two-socket behaviour of an output point, shared by the plain and the three-socket
// source. The sockets are given at construction and never replaced.
template <typename Interface>
class AudioSourceBase : public Interface
{
public:
    AudioSourceBase(std::shared_ptr<KestruneCore::ISenderSocket> leftSocket,
                    std::shared_ptr<KestruneCore::ISenderSocket> rightSocket);

    std::weak_ptr<KestruneCore::ISenderSocket> leftSocket() const override;
    std::weak_ptr<KestruneCore::ISenderSocket> rightSocket() const override;
    // A right socket in mono use stays disabled.
    void setEnabled(bool enabled) override;
    // Mono clears every route of the right socket; going back to stereo does not bring
    // them back. The left socket's enabled state is left alone.
    void setStereoMode(ChannelMode mode) override;

protected:
    const std::shared_ptr<KestruneCore::ISenderSocket> m_leftSocket;
    const std::shared_ptr<KestruneCore::ISenderSocket> m_rightSocket;
};

extern template class AudioSourceBase<IAudioSource>;
extern template class AudioSourceBase<ILcrAudioSource>;

} // namespace Kestrune::Core
