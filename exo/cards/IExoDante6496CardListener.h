#pragma once

#include "exo/cards/IExoAutoSrcCardListener.h"
#include "exo/cards/SocketType.h"

#include <string>

namespace Quorvel::EXO {

// What a Dante 64x96 card reports about its input sockets and its Dante module; the two
// queries let the host say which sockets and socket types it controls.
class IExoDante6496CardListener : public IExoAutoSrcCardListener
{
public:
    ~IExoDante6496CardListener() override = default;
    virtual void inputSocketTypeChanged(unsigned char socket, SocketType type) = 0;
    virtual void spidVersionChanged(std::string version) = 0;
    virtual void invalidProtocolVersionDetected(unsigned char version) = 0;
    virtual void socketGainChanged(unsigned char socket, float gainDb) = 0;
    virtual void socketGainAsUWordChanged(unsigned char socket, unsigned short gainWord) = 0;
    virtual void socketPhantomPowerChanged(unsigned char socket, bool on) = 0;
    virtual void socketInputPadChanged(unsigned char socket, bool on) = 0;
    virtual void socketSRCBypassChanged(unsigned char socket, bool bypassed) = 0;
    // True when the host has configured the socket for that type and owns its values.
    virtual bool hostIsConformedToSocketType(unsigned char socket, SocketType type) = 0;
    virtual bool socketTypeInputControlsSupported(SocketType type) = 0;
};

} // namespace Quorvel::EXO
