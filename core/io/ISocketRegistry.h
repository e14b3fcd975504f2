#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"
#include "core/io/SocketType.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace KestruneCore {
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

// Knows every sender and receiver socket of the console, whatever port, device and card they
// belong to, without owning any. Answers which live sender has a socket id and which one sits
// at a place of the I/O structure. Safe to use from several threads.
class ISocketRegistry
{
public:
    virtual ~ISocketRegistry() = default;

    // An expired socket, or one that is registered already, is not added.
    virtual void registerSocket(const std::weak_ptr<KestruneCore::ISenderSocket>& socket) = 0;
    virtual void registerSocket(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket) = 0;
    // Every socket registered, in registration order, expired entries included. A copy: a
    // registration from another thread cannot disturb a walk over it.
    virtual std::vector<std::weak_ptr<KestruneCore::ISenderSocket>> senderSockets() const = 0;
    virtual std::vector<std::weak_ptr<KestruneCore::IReceiverSocket>> receiverSockets() const = 0;
    // The live sender with that socket id; empty for id 0 or when none has it.
    virtual std::weak_ptr<KestruneCore::ISenderSocket> findSenderSocketFor(quint64 socketId) = 0;
    // The first registered live sender whose stored socket information is at that place;
    // a sender without socket information is never found.
    virtual std::weak_ptr<KestruneCore::ISenderSocket> findSenderSocket(PortType portType,
                                                                        quint16 portNumber,
                                                                        PortDeviceType portDeviceType,
                                                                        DeviceType deviceType,
                                                                        quint16 deviceNumber,
                                                                        CardType cardType,
                                                                        quint16 cardNumber,
                                                                        Kestrune::SocketType socketType,
                                                                        quint16 socketHardwareId) = 0;
};

} // namespace Kestrune::Core
