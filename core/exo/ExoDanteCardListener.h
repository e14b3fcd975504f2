#pragma once

#include "core/exo/BaseExoCardListener.h"

#include "exo/cards/IGenericExoCardListener.h"

#include <QObject>

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IExoHardwareConformer;
class IIOHardwareFactory;
class ISamplerateSource;

// The listener of the older Dante card (type 27), which the card library serves as a
// generic card: its one device follows the session sample rate, 64 channels each way at
// 48 kHz and 32 otherwise. A rate change emitted in another thread reaches it queued in
// its own thread.
class ExoDanteCardListener : public QObject, public BaseExoCardListener<Quorvel::EXO::IGenericExoCardListener>
{
    Q_OBJECT

public:
    ExoDanteCardListener(quint16 portNumber,
                         std::shared_ptr<ExoCardState> card,
                         std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                         std::shared_ptr<ISamplerateSource> samplerateSource,
                         IExoHardwareConformer* conformer);

    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override;
    void handle(const Quorvel::EXO::ExoMessage& message) override;

public slots:
    // Rebuilds the device for the current sample rate and conforms the port.
    void updateHardware();

private:
    const quint16 m_portNumber;
    const std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    const std::shared_ptr<ISamplerateSource> m_samplerateSource;
    IExoHardwareConformer* const m_conformer;
    std::vector<std::shared_ptr<HardwareDevice>> m_devices;
};

} // namespace Kestrune::Core
