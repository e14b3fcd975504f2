#pragma once

#include "core/exo/BaseExoCardListener.h"

#include "exo/cards/IExoDante6496CardListener.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IExoHardwareConformer;
class IExoPort;
class IIOHardwareFactory;

// The listener of the Dante card with 64 channels at 96 kHz (type 31): one device with 64
// inputs and 64 outputs whose inputs follow the socket kind the card reports (analogue,
// line or mic/line); the card's preamp reports go to the detected sockets, its conversion
// state and SPID version into the card state.
class ExoDante6496CardListener : public BaseExoCardListener<Quorvel::EXO::IExoDante6496CardListener>
{
public:
    ExoDante6496CardListener(std::shared_ptr<ExoCardState> card,
                             std::shared_ptr<IExoPort> port,
                             const std::shared_ptr<IIOHardwareFactory>& hardwareFactory,
                             IExoHardwareConformer* conformer);

    void cardSrcErrorChanged(bool error) override;
    void cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction) override;
    // A new kind for a known socket conforms the port; a missing socket is dropped.
    void inputSocketTypeChanged(unsigned char socket, Quorvel::EXO::SocketType type) override;
    void spidVersionChanged(std::string version) override;
    void invalidProtocolVersionDetected(unsigned char version) override;
    void socketGainChanged(unsigned char socket, float gainDb) override;
    void socketGainAsUWordChanged(unsigned char socket, unsigned short gainWord) override;
    void socketPhantomPowerChanged(unsigned char socket, bool on) override;
    void socketInputPadChanged(unsigned char socket, bool on) override;
    void socketSRCBypassChanged(unsigned char socket, bool bypassed) override;
    // Whether the port's socket with that hardware id already has the kind of the code.
    bool hostIsConformedToSocketType(unsigned char socket, Quorvel::EXO::SocketType type) override;
    // The analogue (2), line (47) and mic/line (80) kinds have input controls.
    bool socketTypeInputControlsSupported(Quorvel::EXO::SocketType type) override;

    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override;

    // The console's kind of a socket the card codes: 2 analogue, 80 mic/line, any other line.
    static Kestrune::SocketType socketTypeFor(Quorvel::EXO::SocketType type);

private:
    std::shared_ptr<HardwareSocket> findReportedSocket(unsigned char socket, const char* report) const;

    const std::shared_ptr<IExoPort> m_port;
    std::vector<std::shared_ptr<HardwareDevice>> m_devices;
    IExoHardwareConformer* const m_conformer;
};

} // namespace Kestrune::Core
