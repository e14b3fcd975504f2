#pragma once

#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/RecordingExoMessageQueue.h"
#include "tests/support/TestExoClock.h"

#include <memory>

// The services a card gets from its slot, as doubles, with the test clock; slot 2.
struct ExoCardRig
{
    static constexpr std::uint8_t Slot = 2;

    TestExoClock clock;
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<RecordingExoMessageQueue> queue = std::make_shared<RecordingExoMessageQueue>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<Quorvel::EXO::ExoSlotLogger> slotLogger =
        std::make_shared<Quorvel::EXO::ExoSlotLogger>(Slot, logger);

    // The frames pushed so far, in hex, and forgets them.
    std::vector<std::string> takePushed()
    {
        std::vector<std::string> frames;
        for (const auto& p : queue->pushed)
            frames.push_back(hex(p));
        queue->pushed.clear();
        return frames;
    }
};

inline Quorvel::EXO::ExoMessage exoFrame(int type, int device, std::initializer_list<std::uint8_t> data)
{
    return Quorvel::EXO::ExoMessage(static_cast<Quorvel::EXO::ExoMessageType>(type),
                                    static_cast<std::uint8_t>(device), data);
}

// A sample-rate report of a port: the rate least significant byte first.
inline Quorvel::EXO::ExoMessage rateFrame(int port, std::uint32_t rate)
{
    return exoFrame(37, port,
                    {std::uint8_t(rate), std::uint8_t(rate >> 8), std::uint8_t(rate >> 16), std::uint8_t(rate >> 24)});
}
