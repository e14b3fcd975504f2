/*
 * Declares the maker of two- and three-socket output points, which passes each finished source to
 * its caller as a unique_ptr. Both creation methods run through the private createLeftAndRight,
 * and the three-socket one then adds the centre. The only state is the shared local socket
 * factory, so this class itself carries nothing over from one call to the next.
 */
#pragma once

#include "core/io/IAudioSourceFactory.h"

#include <memory>
#include <utility>

namespace KestruneCore {
class ISenderSocket;
}

namespace Kestrune::Core {

class ILocalSocketFactory;

// Makes output points from internal sender sockets of the local socket factory, which
// also files them with the internal port, the socket registry and the recall scopes.
class AudioSourceFactory : public IAudioSourceFactory
{
public:
    // The socket factory is used unchecked at every creation, so it must not be null.
    explicit AudioSourceFactory(std::shared_ptr<ILocalSocketFactory> localSocketFactory);

    // Each meter goes to the socket of its own side; type, socket info and scope are applied to
    // both sockets alike.
    std::unique_ptr<IAudioSource> createAudioSource(const ::Common::OscAddress& address,
                                                    InternalSocketType type,
                                                    KestruneCore::IInternalSocketInfo* socketInfo,
                                                    const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                    const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                    DataLoadScope scope) override;
    // Creates left, right, centre in that order.
    std::unique_ptr<ILcrAudioSource> createLcrSource(const ::Common::OscAddress& address,
                                                     InternalSocketType type,
                                                     KestruneCore::IInternalSocketInfo* socketInfo,
                                                     const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                     const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                     const std::shared_ptr<KestruneCore::IMeter>& centerMeter,
                                                     DataLoadScope scope) override;

private:
    // Made in this order: left, then right.
    std::pair<std::shared_ptr<KestruneCore::ISenderSocket>, std::shared_ptr<KestruneCore::ISenderSocket>>
    createLeftAndRight(const ::Common::OscAddress& address,
                       InternalSocketType type,
                       KestruneCore::IInternalSocketInfo* socketInfo,
                       const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                       const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                       DataLoadScope scope) const;

    // Shared ownership keeps the socket factory alive for as long as this object may still create
    // sources.
    std::shared_ptr<ILocalSocketFactory> m_localSocketFactory;
};

} // namespace Kestrune::Core
