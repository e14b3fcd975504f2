/*
 * Gives tests a ready ExoPort with 48 senders and 48 receivers, so that they need not wire up
 * sockets, card and controller themselves. Tests pick sockets by id through sender() and
 * receiver(), and can attach an information record to one with bindRecord().
 */
#pragma once

#include "core/io/ExoPort.h"
#include "core/io/IOHardwareFactory.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeSocketInfoRepository.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An expansion slot's port over a pool of real card sockets "in0".."inN" and
// "out0".."outN" (hardware id = index), with an in-memory socket information repository
// and the real hardware factory for building inventories.
class ExoPoolFixture : public ::testing::Test
{
protected:
    static constexpr unsigned int PoolSize = 48;

    ExoPoolFixture()
    {
        std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senders;
        std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receivers;
        // Ids are added in ascending order from 0, so position and hardware id agree. sender() and
        // receiver() rely on this when they use the id as an index, and their argument must be
        // below PoolSize.
        for (unsigned int id = 0; id < PoolSize; ++id) {
            senders.push_back(sockets.exoSender(QStringLiteral("in%1").arg(id), id));
            receivers.push_back(sockets.exoReceiver(QStringLiteral("out%1").arg(id), id));
        }
        port = std::make_unique<Kestrune::Core::ExoPort>(1, Kestrune::ExoSlotNumber::FirstSlot,
                                                         QStringLiteral("EXO 1"), senders, receivers, card,
                                                         std::make_shared<FakeExoCardController>());
    }

    std::shared_ptr<KestruneCore::IExoSenderSocket> sender(unsigned int id) const
    {
        return port->senderSockets().at(id);
    }
    std::shared_ptr<KestruneCore::IExoReceiverSocket> receiver(unsigned int id) const
    {
        return port->receiverSockets().at(id);
    }

    // Stores a record for the socket and binds it.
    template <typename Socket>
    std::shared_ptr<FakeSocketInfo> bindRecord(const std::shared_ptr<Socket>& socket,
                                               const Kestrune::Core::SocketInfoParameters& parameters)
    {
        auto record = repository->addRecord(parameters);
        // The socket is handed a weak pointer, so this call alone does not keep the record alive.
        socket->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(record));
        return record;
    }

    TestSockets sockets;
    std::shared_ptr<FakeExoCard> card = std::make_shared<FakeExoCard>();
    // Members are destroyed in reverse order of declaration, so the port goes before the card and
    // the socket helper declared above it. The card must also be initialised before the
    // constructor body passes it on.
    std::unique_ptr<Kestrune::Core::ExoPort> port;
    std::shared_ptr<FakeSocketInfoRepository> repository = std::make_shared<FakeSocketInfoRepository>();
    std::shared_ptr<Kestrune::Core::IOHardwareFactory> hardwareFactory =
        std::make_shared<Kestrune::Core::IOHardwareFactory>();
};
