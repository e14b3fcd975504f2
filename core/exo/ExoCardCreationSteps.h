#pragma once

#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"

#include "exo/ExoCardInterfaces.h"
#include "exo/ExoCardType.h"
#include "exo/ISingleExoCardFactory.h"

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

namespace Quorvel::EXO {
class IExoCard;
}

namespace Kestrune::Core {

class ExoCardState;
class HardwareDevice;
class IExoCardHardwareProvider;
class IExoHardwareConformer;
class IExoPort;
class IIOHardwareFactory;
class IMadiCardConformer;
class IMeterStore;
class ISamplerateSource;

// The steps that turn a card the library detected in a slot into its listener, the
// hardware the card offers and the library's card object. The slot's port scanner runs
// one when the library offers a card, in the thread that pumps the library. Each step
// builds the listener (with the card's one default device where the card kind has fixed
// hardware), lets the library's single-card factory make the card with that listener
// attached, and returns both.
class ExoCardCreationSteps
{
public:
    // The listener as the slot's hardware provider, and the library's card.
    using Creation = std::pair<std::shared_ptr<IExoCardHardwareProvider>, std::shared_ptr<Quorvel::EXO::IExoCard>>;
    template <typename Card, typename Listener>
    using Factory = Quorvel::EXO::ISingleExoCardFactory<Card, Listener>;

    ExoCardCreationSteps(quint16 portNumber,
                         std::shared_ptr<ExoCardState> card,
                         std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                         std::shared_ptr<IMeterStore> meterStore);
    ~ExoCardCreationSteps();

    // The line converters, SoundGrid, Aviom and DurivEvuduMe cards, and every card code
    // without a listener of its own (which gets no hardware).
    Creation createGenericCard(Quorvel::EXO::ExoCardType type,
                               Factory<Quorvel::EXO::IGenericExoCard, Quorvel::EXO::IGenericExoCardListener>& factory) const;
    Creation createAesCard(Factory<Quorvel::EXO::IExoAesCard, Quorvel::EXO::IExoAesCardListener>& factory) const;
    // The automixer card has a device without sockets.
    Creation createAmmCard(Factory<Quorvel::EXO::IExoAmmCard, Quorvel::EXO::IExoAmmCardListener>& factory) const;
    Creation createAvbCard(Factory<Quorvel::EXO::IExoAvbCard, Quorvel::EXO::IExoAvbCardListener>& factory) const;
    Creation createHydraCard(Factory<Quorvel::EXO::IExoHydraCard, Quorvel::EXO::IExoHydraCardListener>& factory) const;
    Creation createMicCard(Factory<Quorvel::EXO::IExoMicCard, Quorvel::EXO::IExoMicCardListener>& factory) const;
    Creation createRazidCard(Factory<Quorvel::EXO::IExoRazidCard, Quorvel::EXO::IExoRazidCardListener>& factory) const;

    // The cards whose listener builds and changes its own hardware, calling the slot's
    // port scanner back to conform the port. The MADI card's type (20 or 24) is the one
    // the factory reports.
    Creation createMadiCard(Factory<Quorvel::EXO::IExoMadiCard, Quorvel::EXO::IExoMadiCardListener>& factory,
                            const std::shared_ptr<IExoPort>& port,
                            IMadiCardConformer* conformer) const;
    // The older Dante card, which the library serves as a generic card.
    Creation createDanteCard(Factory<Quorvel::EXO::IGenericExoCard, Quorvel::EXO::IGenericExoCardListener>& factory,
                             const std::shared_ptr<ISamplerateSource>& samplerateSource,
                             IExoHardwareConformer* conformer) const;
    Creation createDante6496Card(
        Factory<Quorvel::EXO::IExoDante6496Card, Quorvel::EXO::IExoDante6496CardListener>& factory,
        const std::shared_ptr<IExoPort>& port,
        IExoHardwareConformer* conformer) const;
    Creation createV2424Card(Factory<Quorvel::EXO::IExoV2424Card, Quorvel::EXO::IExoV2424CardListener>& factory,
                             const std::shared_ptr<IExoPort>& port,
                             IExoHardwareConformer* conformer) const;

private:
    // One default device with the card type's socket counts.
    std::vector<std::shared_ptr<HardwareDevice>> defaultDevice(Quorvel::EXO::ExoCardType type,
                                                               PortDeviceType portDeviceType,
                                                               DeviceType deviceType) const;
    std::vector<std::shared_ptr<HardwareDevice>> defaultDevice(PortDeviceType portDeviceType,
                                                               DeviceType deviceType,
                                                               quint16 inputs,
                                                               quint16 outputs) const;

    const quint16 m_portNumber;
    const std::shared_ptr<ExoCardState> m_card;
    const std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    const std::shared_ptr<IMeterStore> m_meterStore;
};

} // namespace Kestrune::Core
