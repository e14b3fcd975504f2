#pragma once

#include "core/exo/BaseExoCardListener.h"
#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"

#include "exo/ExoCardType.h"
#include "exo/cards/IExoMadiCardListener.h"

#include <array>
#include <memory>
#include <vector>

namespace Kestrune::Core {

class IExoPort;
class IIOHardwareFactory;
class IMadiCardConformer;

// The listener of a MADI card (types 20 and 24). It keeps the card's transmit format,
// conversion state and port mode in the card state, answers a transmit mode that differs
// from the one chosen for the slot's port, and rebuilds the hardware when a stage rack
// arrives on, changes on or leaves one of the two MADI ports: the default MADI device
// without a rack, a placeholder while the rack's type is unknown, then the rack device
// that collects the rack's cards by slot.
class ExoMadiCardListener : public BaseExoCardListener<Quorvel::EXO::IExoMadiCardListener>
{
public:
    ExoMadiCardListener(Quorvel::EXO::ExoCardType cardType,
                        std::shared_ptr<ExoCardState> card,
                        std::shared_ptr<IExoPort> port,
                        std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                        IMadiCardConformer* conformer);

    void cardMadiTransmitFormatChanged(Quorvel::EXO::MadiPort port,
                                       Quorvel::EXO::MadiTransmitMode mode,
                                       std::uint8_t signalCount,
                                       bool smuxEnabled,
                                       bool passThroughEnabled) override;
    void cardMadiReceiveFormatChanged(Quorvel::EXO::MadiPort port, std::uint8_t signalCount, bool highSpeed) override;
    void cardSrcModeChanged(Quorvel::EXO::SrcMode mode) override;
    void cardSrcErrorChanged(bool error) override;
    void cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction) override;
    void portDeviceTypeChanged(Quorvel::EXO::MadiPort port, Quorvel::EXO::MadiDevice device) override;
    void cardPortModeChanged(Quorvel::EXO::MadiPortMode mode) override;
    void connectedRackInfoChanged(Quorvel::EXO::MadiPort port, const Quorvel::EXO::MadiRackInfo& info) override;
    void connectedRackTypeChanged(Quorvel::EXO::MadiPort port, std::uint8_t rackId, Quorvel::EXO::MadiRack rack) override;
    void connectedRackCardTypeChanged(std::uint8_t rackId, std::uint8_t slot, Quorvel::EXO::MadiRackCard card) override;
    void socketGainChanged(std::uint8_t socket, float gain) override;
    void socketPhantomPowerChanged(std::uint8_t socket, bool on) override;
    void socketInputPadChanged(std::uint8_t socket, bool on) override;
    void inputSocketSrcBypassChanged(std::uint8_t socket, bool on) override;
    void outputSocketSampleRateChanged(std::uint8_t socket, Quorvel::EXO::AesOutputSampleRate rate) override;
    void outputSocketPadChanged(std::uint8_t socket, bool on) override;

    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override;

private:
    static constexpr std::size_t MadiPortCount = 2;

    bool rackPresent() const;
    void buildDefaultMadiHardware();
    void replaceHardwareWith(DeviceType deviceType);
    quint16 portNumber() const;
    // The input socket of the first device; empty when there is none. A miss is logged
    // and makes the next rack change ask the card for its tallies.
    std::shared_ptr<HardwareSocket> findReportedSocket(std::uint8_t socket, const char* report);

    const PortDeviceType m_portDeviceType;
    const std::shared_ptr<IExoPort> m_port;
    std::vector<std::shared_ptr<HardwareDevice>> m_devices;
    const std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    IMadiCardConformer* const m_conformer;
    std::array<Quorvel::EXO::MadiTransmitMode, MadiPortCount> m_transmitModes;
    std::array<Quorvel::EXO::MadiDevice, MadiPortCount> m_portDevices;
    std::array<Quorvel::EXO::MadiRack, MadiPortCount> m_rackTypes;
    bool m_rackTallyRequestPending = false;
};

} // namespace Kestrune::Core
