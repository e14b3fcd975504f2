#pragma once

#include "exo/HostEngineType.h"
#include "exo/cards/MadiDevice.h"
#include "exo/cards/MadiRack.h"
#include "exo/cards/MadiRackCard.h"
#include "exo/cards/MadiTransmitMode.h"
#include "exo/emulation/ExoCardBase.h"

#include <array>
#include <cstdint>
#include <string>

namespace Quorvel::EXO::Emulation {

// An emulated MADI card (both card types): answers the transmit-mode, SMUX and
// pass-through settings for both ports, its engine type, and can pretend that a stage
// rack with rack cards is connected.
class MadiExoCard : public ExoCardBase
{
public:
    static constexpr std::size_t RackCardCount = 14;

    MadiExoCard(std::uint8_t slot, HostEngineType hostEngineType, IEmulationMessageSender* sender, ExoCardType type,
                std::shared_ptr<IExoLogger> logger);

    MadiTransmitMode transmitMode() const { return m_transmitMode; }

    void connectExoRack(MadiRack rack);
    // Indexes from 14 on are ignored.
    void connectExoRackCard(MadiRackCard card, std::uint8_t index);

protected:
    std::string cardStatusData() const override;
    void handleCardSpecificMessage(const ExoMessage& message) override;
    void onCardStatusRequest() const override;

private:
    void sendHostType() const;
    void sendDeviceType() const;
    void sendRackType() const;
    void sendRackCardType(std::uint8_t index) const;
    void sendTransmitModes(const std::string& answer) const;
    void sendSmux() const;
    void sendPassThrough() const;
    std::string setTransmitMode(std::uint8_t autoByte, std::uint8_t signalCount);
    void setSmux(bool on);
    MadiDevice deviceType() const;

    HostEngineType m_hostEngineType;
    MadiTransmitMode m_transmitMode = MadiTransmitMode::Auto;
    bool m_pilotraPassThrough = false;
    MadiRack m_rack = MadiRack::None;
    std::array<MadiRackCard, RackCardCount> m_rackCards{};
};

} // namespace Quorvel::EXO::Emulation
