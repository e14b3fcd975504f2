#pragma once

#include "exo/ExoClock.h"
#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/cards/IExoRazidCardListener.h"

#include <chrono>

namespace Quorvel::EXO {

// The RAZID card: reads the unit's identity, network set-ups and control ports from its
// status reports, and after a setting asks for the status again every 2.001 s, at most
// 10 times, until the unit confirms it.
class ExoRazidCard : public ExoCardBase<IExoRazidCard, IExoRazidCardListener, 1>
{
public:
    static constexpr std::chrono::milliseconds RequestInterval{2001};
    static constexpr std::uint16_t RequestCount = 10;

    ExoRazidCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoRazidCardListener>& listener,
                 const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                 const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);

    void writeCardDataToUsbLog() override;
    void setDeviceName(const std::string& name) override;
    void setExternalControlPorts(std::uint16_t receivePort, std::uint16_t sendPort) override;
    void setStaticNetworkSetup(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool dhcp) override;
    void processEvents() override;

protected:
    void onRequestCardStatus() override;
    bool processCardMessage(const ExoMessage& message) override;

private:
    void receiveNetworkSetup(const ExoMessage& message);
    bool receiveControlPorts(const ExoMessage& message);

    // The epoch: the first re-request goes out at once.
    ExoClock::time_point m_lastRequestAt{};
    std::uint16_t m_requestCountdown = 0;
    bool m_networkSetupPending = false;
    bool m_portsPending = false;
};

} // namespace Quorvel::EXO
