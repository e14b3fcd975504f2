/*
 * Declares how an output point gets its sender sockets, as a left and right pair or with a centre.
 * Ownership passes to the caller through a unique pointer, in contrast to IAudioReceiverFactory,
 * whose results belong to a QObject parent.
 */
#pragma once

#include "core/console/DataLoadScope.h"
#include "core/io/InternalSocketType.h"

#include <memory>

namespace Common {
class OscAddress;
}

namespace KestruneCore {
class IInternalSocketInfo;
class IMeter;
} // namespace KestruneCore

namespace Kestrune::Core {

// The two source types are only declared here. Code that destroys a returned unique pointer needs
// the full definition, so it must include the header of the source type itself.
class IAudioSource;
class ILcrAudioSource;

// Makes the sender sockets of an output point under the owner's address: "left" and
// "right" (and "center"), each with its meter, the given socket type, information and scope.
class IAudioSourceFactory
{
public:
    virtual ~IAudioSourceFactory() = default;

    // The socket information is a raw pointer and its ownership is not transferred by the
    // signature, while the meters are shared. Left comes before right, and swapping them compiles
    // without an error.
    virtual std::unique_ptr<IAudioSource> createAudioSource(const ::Common::OscAddress& address,
                                                            InternalSocketType type,
                                                            KestruneCore::IInternalSocketInfo* socketInfo,
                                                            const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                            const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                            DataLoadScope scope) = 0;
    // Returns the narrower ILcrAudioSource, so a caller that keeps this type reaches the centre
    // leg without the dynamic cast needed from IAudioSource. The centre meter comes after left and
    // right, just before the scope.
    virtual std::unique_ptr<ILcrAudioSource> createLcrSource(const ::Common::OscAddress& address,
                                                             InternalSocketType type,
                                                             KestruneCore::IInternalSocketInfo* socketInfo,
                                                             const std::shared_ptr<KestruneCore::IMeter>& leftMeter,
                                                             const std::shared_ptr<KestruneCore::IMeter>& rightMeter,
                                                             const std::shared_ptr<KestruneCore::IMeter>& centerMeter,
                                                             DataLoadScope scope) = 0;
};

} // namespace Kestrune::Core
