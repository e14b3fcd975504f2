#pragma once

#include "core/console/HeadphoneControllerSignals.h"
#include "core/console/IHeadphoneController.h"

#include <memory>
#include <vector>

// Keeps every list of sockets handed to registerSockets, one entry per call, and a trim
// that the test reads back.
class RecordingHeadphoneController : public KestruneCore::IHeadphoneController
{
public:
    void registerSockets(const std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>>& sockets) override
    {
        registrations.push_back(sockets);
    }
    void setHeadphoneTrim(float value) override { trim = value; }
    float headphoneTrim() const override { return trim; }
    KestruneCore::HeadphoneControllerSignals* headphoneControllerSignals() override { return &signalObject; }

    std::vector<std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>>> registrations;
    float trim = 0.0f;
    KestruneCore::HeadphoneControllerSignals signalObject;
};
