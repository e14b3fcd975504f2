#pragma once

#include "core/io/SocketType.h"

#include <QtGlobal>

namespace Kestrune {

// Carries the preamp values of a socket to whoever serves it: the engine for local,
// internal and oscillator sockets, the card for expansion-card sockets. The id is the
// socket's engine number (a sender) or its hardware id (a receiver), cut to 16 bits.
class IAudioSocketController
{
public:
    virtual ~IAudioSocketController() = default;

    virtual void setSocketGain(quint16 socketId, Kestrune::SocketType socketType, float gain) = 0;
    virtual void setSocketPhantom(quint16 socketId, Kestrune::SocketType socketType, bool on) = 0;
    virtual void setSocketTrim(quint16 socketId, Kestrune::SocketType socketType, float trim) = 0;
    virtual void setSocketPad(quint16 socketId, Kestrune::SocketType socketType, bool on) = 0;
    virtual void setSocketMicLineMode(quint16 socketId, Kestrune::SocketType socketType, bool mic) = 0;
    virtual void setSocketFrequency(quint16 socketId, Kestrune::SocketType socketType, int frequency) = 0;
};

} // namespace Kestrune
