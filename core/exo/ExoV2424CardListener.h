#pragma once

#include "core/exo/BaseExoCardListener.h"

#include "exo/cards/IExoV2424CardListener.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IExoHardwareConformer;
class IExoPort;
class IIOHardwareFactory;

// The listener of a V2424 card (type 32): one device per stage or wall rack the card
// reports, numbered by rack id and holding the rack's card, or a placeholder device while
// no rack is connected. Every rack report conforms the slot's port.
class ExoV2424CardListener : public BaseExoCardListener<Quorvel::EXO::IExoV2424CardListener>
{
public:
    ExoV2424CardListener(quint16 portNumber,
                         std::shared_ptr<ExoCardState> card,
                         std::shared_ptr<IExoPort> port,
                         std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                         IExoHardwareConformer* conformer);

    // A rack of an unknown type counts as disconnected.
    void rackConnected(std::uint8_t rackId, Quorvel::EXO::V2424RackType type) override;
    void rackDisconnected(std::uint8_t rackId) override;
    void rackInitialized(std::uint8_t rackId) override;

    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override;

private:
    void addDefaultEmptyHardware();
    // Also tells the port to drop the placeholder it built from earlier hardware.
    void removeDefaultEmptyHardware();
    // Every device numbered as the rack; the placeholder is number 1.
    void removeRackDevice(std::uint8_t rackId);

    const quint16 m_portNumber;
    const std::shared_ptr<IExoPort> m_port;
    const std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    IExoHardwareConformer* const m_conformer;
    std::vector<std::shared_ptr<HardwareDevice>> m_devices;
};

} // namespace Kestrune::Core
