#pragma once

#include "core/exo/ExoCardState.h"
#include "core/io/ExoPort.h"
#include "core/io/IOHardwareFactory.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/RecordingExoConformer.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The first slot as the card listeners see it: a new card state with a capturing logger,
// the real port over a session record and a few line-input sockets (hardware ids 1 to 8),
// the real hardware factory, and a recording conformer standing in for the port scanner.
class ExoSlotFixture : public ::testing::Test
{
protected:
    static constexpr unsigned int SocketCount = 8;

    ExoSlotFixture()
    {
        std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senders;
        for (unsigned int id = 1; id <= SocketCount; ++id)
            senders.push_back(std::make_shared<KestruneCore::ExoSenderSocket>(
                &sockets.state, sockets.audio, Common::OscAddress(QStringLiteral("/io/exo/1/%1").arg(id)), id,
                Kestrune::SocketType::LineInput, static_cast<unsigned short>(id - 1), nullptr,
                Kestrune::Core::SocketMode::Mono, false, Kestrune::Core::DataLoadScope::Recalled));
        port = std::make_shared<Kestrune::Core::ExoPort>(
            1, Kestrune::ExoSlotNumber::FirstSlot, QStringLiteral("EXO 1"), senders,
            std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>{}, state,
            std::make_shared<FakeExoCardController>());
        port->setData(session);
    }

    // The lines logged since the last call.
    std::vector<std::string> takeLines()
    {
        std::vector<std::string> lines = logger->texts();
        logger->entries.clear();
        return lines;
    }

    TestSockets sockets;
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<Kestrune::Core::ExoCardState> state =
        std::make_shared<Kestrune::Core::ExoCardState>(std::make_shared<FakeExoSettings>(), logger, 1);
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    std::shared_ptr<Kestrune::Core::ExoPort> port;
    std::shared_ptr<Kestrune::Core::IOHardwareFactory> hardwareFactory =
        std::make_shared<Kestrune::Core::IOHardwareFactory>();
    RecordingExoConformer conformer;
};
