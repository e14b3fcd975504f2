/*
 * Builds the shared ground for the socket facade, factory and model tests. A test asks for a core
 * socket, passes it on to get its facade, and may route cores to one another without going through
 * the facades. The core sockets are returned as shared_ptr and held by the test, while the facades
 * get weak handles, so a core dies as soon as the test drops it.
 */
#pragma once

#include "core/console/Meter.h"
#include "core/io/ReceiverSocket.h"
#include "core/io/SenderSocket.h"
#include "tests/support/TestSockets.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/strip/MeterFactory.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

// Real core sockets, each with a real core meter, shown through the real socket factory,
// meter factory and socket store. Facades belong to `owner`.
class SocketFacadeFixture : public ::testing::Test
{
protected:
    std::shared_ptr<KestruneCore::SenderSocket> coreSender(unsigned short number,
                                                           Kestrune::SocketType type = Kestrune::SocketType::LocalAnalogInput,
                                                           Kestrune::Core::SocketMode mode = Kestrune::Core::SocketMode::Mono)
    {
        auto socket = std::make_shared<KestruneCore::SenderSocket>(
            &sockets.state, sockets.audio, Common::OscAddress(QStringLiteral("/io/test/input/%1").arg(number)),
            number, type, number, std::make_shared<KestruneCore::Meter>(number), mode,
            Kestrune::Core::DataLoadScope::Recalled);
        return socket;
    }

    std::shared_ptr<KestruneCore::ReceiverSocket> coreReceiver(unsigned short number,
                                                               Kestrune::SocketType type = Kestrune::SocketType::LocalAnalogOutput,
                                                               Kestrune::Core::SocketMode mode = Kestrune::Core::SocketMode::Mono)
    {
        // Ids and meters start at 1000 so that a receiver and a sender with the same number stay
        // apart: receiver 12 gets id 1012, sender 12 gets id 12.
        return std::make_shared<KestruneCore::ReceiverSocket>(
            &sockets.state, sockets.audio, sockets.routes,
            Common::OscAddress(QStringLiteral("/io/test/output/%1").arg(number)), 1000 + number, type, number,
            std::make_shared<KestruneCore::Meter>(1000 + number), mode, Kestrune::Core::DataLoadScope::Recalled);
    }

    // The core must outlive the checks made on the facade, because the weak handle does not keep
    // it alive. An empty pointer becomes an expired handle, for which the factory returns null.
    UserInterface::SenderSocket* senderFacade(const std::shared_ptr<KestruneCore::SenderSocket>& core)
    {
        return factory.createSenderSocketFor(std::weak_ptr<KestruneCore::ISenderSocket>(core), &owner);
    }

    UserInterface::ReceiverSocket* receiverFacade(const std::shared_ptr<KestruneCore::ReceiverSocket>& core)
    {
        return factory.createReceiverSocketFor(std::weak_ptr<KestruneCore::IReceiverSocket>(core), &owner);
    }

    static void route(const std::shared_ptr<KestruneCore::ReceiverSocket>& receiver,
                      const std::shared_ptr<KestruneCore::SenderSocket>& sender)
    {
        receiver->setAudioSource(std::weak_ptr<KestruneCore::ISenderSocket>(sender));
    }

    // Declaration order matters: core sockets point into `sockets.state`, so it is destroyed last,
    // and the factory needs the addresses of `meters` and `store` declared before it.
    TestSockets sockets;
    QObject owner;
    UserInterface::MeterFactory meters;
    UserInterface::SocketStore store;
    UserInterface::SocketFactory factory{&meters, &store};
};
