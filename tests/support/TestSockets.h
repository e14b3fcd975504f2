/*
 * Makes sender and receiver sockets that all share one fake console state, one audio controller
 * and, for receivers, one route controller. Each factory method fills in the fixed constructor
 * arguments and passes the new socket through named(), which sets its object name. The shared
 * parts are public, so a test can reach them directly.
 */
#pragma once

#include "core/io/ExoReceiverSocket.h"
#include "core/io/ExoSenderSocket.h"
#include "core/io/ReceiverSocket.h"
#include "core/io/SenderSocket.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingSocketRouteController.h"

#include <QString>

#include <memory>

// Builds real sockets for tests of the structures that hold them (cards, devices,
// ports). Each socket is named for the route controller's record, which lists every
// route request of every socket made here.
class TestSockets
{
public:
    // The name also ends the OSC address, so "mic1" gets "/io/test/input/mic1". Nothing checks for
    // duplicates: two senders of the same name share an address.
    std::shared_ptr<KestruneCore::SenderSocket> sender(const QString& name,
                                                       unsigned int hardwareId,
                                                       unsigned short number,
                                                       Kestrune::SocketType type = Kestrune::SocketType::LocalAnalogInput)
    {
        return named(std::make_shared<KestruneCore::SenderSocket>(
                         &state, audio, Common::OscAddress("/io/test/input/" + name), hardwareId, type, number,
                         nullptr, Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled),
                     name);
    }

    std::shared_ptr<KestruneCore::ReceiverSocket> receiver(const QString& name,
                                                           unsigned int hardwareId,
                                                           unsigned short number,
                                                           Kestrune::SocketType type = Kestrune::SocketType::LocalAnalogOutput)
    {
        return named(std::make_shared<KestruneCore::ReceiverSocket>(
                         &state, audio, routes, Common::OscAddress("/io/test/output/" + name), hardwareId, type,
                         number, nullptr, Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled),
                     name);
    }

    std::shared_ptr<KestruneCore::ExoSenderSocket> exoSender(const QString& name, unsigned int hardwareId)
    {
        // Exo senders and receivers use the same address prefix, so giving one of each the same
        // name gives them the same address too.
        return named(std::make_shared<KestruneCore::ExoSenderSocket>(
                         &state, audio, Common::OscAddress("/io/exo/1/" + name), hardwareId,
                         Kestrune::SocketType::None, static_cast<unsigned short>(hardwareId + 1), nullptr,
                         Kestrune::Core::SocketMode::Mono, false, Kestrune::Core::DataLoadScope::Recalled),
                     name);
    }

    std::shared_ptr<KestruneCore::ExoReceiverSocket> exoReceiver(const QString& name, unsigned int hardwareId)
    {
        return named(std::make_shared<KestruneCore::ExoReceiverSocket>(
                         &state, audio, routes, Common::OscAddress("/io/exo/1/" + name), hardwareId,
                         Kestrune::SocketType::None, static_cast<unsigned short>(hardwareId + 1), nullptr,
                         Kestrune::Core::SocketMode::Mono, false, Kestrune::Core::DataLoadScope::Recalled),
                     name);
    }

    // Sockets receive the bare address of this member, so keep the TestSockets object alive for as
    // long as its sockets are in use.
    FakeConsoleState state;
    std::shared_ptr<RecordingAudioSocketController> audio = std::make_shared<RecordingAudioSocketController>();
    std::shared_ptr<RecordingSocketRouteController> routes = std::make_shared<RecordingSocketRouteController>();

private:
    // A template, so that the caller gets back the concrete socket type. The object name is set
    // after construction, so a socket's constructor does not see it yet.
    template <typename Socket>
    static std::shared_ptr<Socket> named(std::shared_ptr<Socket> socket, const QString& name)
    {
        socket->setObjectName(name);
        return socket;
    }
};
