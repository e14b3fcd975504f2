#pragma once

#include "exo/emulation/ExoCardBase.h"
#include "exo/ip_config.h"

#include <array>
#include <cstdint>
#include <string>

namespace Quorvel::EXO::Emulation {

// An emulated RAZID card: answers every query and setting of the RAZID card object with
// plausible data and keeps what it is set to while it stays selected.
class RazidExoCard : public ExoCardBase
{
public:
    static constexpr std::size_t PortCount = 2;
    static constexpr std::uint16_t InitialReceivePort = 38691;
    static constexpr std::uint16_t InitialSendPort = 2080;

    RazidExoCard(std::uint8_t slot, IEmulationMessageSender* sender, std::shared_ptr<IExoLogger> logger);

    void sendRazidSerialNumber() const;
    void sendRazidDeviceName() const;
    void sendRazidVersionNumber() const;
    void sendExternalControlNetworkPorts() const;
    void sendPortIpSetup(std::uint8_t port) const;
    void sendAllPortConfigurations() const;
    // Ports other than 0 and 1 are ignored.
    void setPortConfiguration(std::uint8_t port, std::uint32_t address, std::uint32_t mask, std::uint32_t gateway,
                              bool flag);

protected:
    std::string cardStatusData() const override;
    void handleCardSpecificMessage(const ExoMessage& message) override;
    void onCardStatusRequest() const override;

private:
    void handleNetworkSetup(const ExoMessage& message);
    void handleDeviceName(const ExoMessage& message);
    void handleControlPorts(const ExoMessage& message);

    std::string m_deviceName = "Emulated card";
    std::uint16_t m_receivePort = InitialReceivePort;
    std::uint16_t m_sendPort = InitialSendPort;
    std::array<ip_config, PortCount> m_portSetups;
};

} // namespace Quorvel::EXO::Emulation
