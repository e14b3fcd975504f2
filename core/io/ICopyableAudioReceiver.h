#pragma once

#include <QtPlugin>

namespace Kestrune::Core {

class ICopyableReceiverSocket;

// The sockets of a receiver as a copy reads them; a leg the receiver lacks is null.
class ICopyableAudioReceiver
{
public:
    virtual ~ICopyableAudioReceiver() = default;

    virtual const ICopyableReceiverSocket* leftCopyableSocket() const = 0;
    virtual const ICopyableReceiverSocket* rightCopyableSocket() const = 0;
    virtual const ICopyableReceiverSocket* centerCopyableSocket() const = 0;
};

} // namespace Kestrune::Core

Q_DECLARE_INTERFACE(Kestrune::Core::ICopyableAudioReceiver, "Kestrune::Core::ICopyableAudioReceiver")
