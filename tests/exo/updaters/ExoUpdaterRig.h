#pragma once

#include "exo/ExoSlotLogger.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoConnection.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/MemoryFirmwareFile.h"
#include "tests/support/RecordingExoCardUpdaterListener.h"
#include "tests/support/TestExoClock.h"

#include <memory>
#include <string>
#include <vector>

// What an updater gets from its slot, as doubles, with the test clock; slot 1.
struct ExoUpdaterRig
{
    TestExoClock clock;
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<FakeExoConnection> connection = std::make_shared<FakeExoConnection>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<Quorvel::EXO::ExoSlotLogger> slotLogger = std::make_shared<Quorvel::EXO::ExoSlotLogger>(1, logger);
    std::shared_ptr<MemoryFirmwareFile> image;
    RecordingExoCardUpdaterListener listener;

    // An image of `size` bytes that differ from their neighbours, offered for the card
    // type and target.
    void giveImage(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target, std::size_t size)
    {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(i * 3 + 1));
        image = std::make_shared<MemoryFirmwareFile>(bytes, 12, "2022-03-04");
        settings->setImage(type, target, image);
    }

    // The writes so far, one hex line each, and forgets them.
    std::vector<std::string> takeWrites()
    {
        std::vector<std::string> written;
        for (const auto& w : connection->writes)
            written.push_back(hex(w));
        connection->writes.clear();
        return written;
    }

    bool logged(Quorvel::EXO::LogLevel level, const std::string& text) const
    {
        for (const auto& t : logger->texts(level))
            if (t == text)
                return true;
        return false;
    }
};
