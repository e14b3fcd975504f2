/*
 * Builds the listener and the library card for one kind of expansion card and returns them as a
 * pair. Each step makes the listener around the slot's card state and passes it to attach, where
 * the library factory creates the card. Listeners for fixed hardware get their single device from
 * defaultDevice up front, while the MADI, Dante, Dante 6496 and V2424 listeners receive the
 * hardware factory and a conformer instead. The steps change no member, so they can run again for
 * the next card in the slot.
 */
#include "core/exo/ExoCardCreationSteps.h"

#include "core/exo/ExoAesCardListener.h"
#include "core/exo/ExoAmmCardListener.h"
#include "core/exo/ExoAvbCardListener.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoDante6496CardListener.h"
#include "core/exo/ExoDanteCardListener.h"
#include "core/exo/ExoHydraCardListener.h"
#include "core/exo/ExoMadiCardListener.h"
#include "core/exo/ExoMicCardListener.h"
#include "core/exo/ExoRazidCardListener.h"
#include "core/exo/ExoV2424CardListener.h"
#include "core/exo/GenericExoCardListener.h"
#include "core/io/IIOHardwareFactory.h"

#include "exo/cards/IExoAesCard.h"
#include "exo/cards/IExoAmmCard.h"
#include "exo/cards/IExoAvbCard.h"
#include "exo/cards/IExoDante6496Card.h"
#include "exo/cards/IExoHydraCard.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoMicCard.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/cards/IExoV2424Card.h"
#include "exo/cards/IGenericExoCard.h"

namespace Kestrune::Core {

using Quorvel::EXO::ExoCardType;

namespace {
// The library attaches the listener to the card it makes; both go back to the scanner.
template <typename ListenerClass, typename Card, typename Listener>
ExoCardCreationSteps::Creation attach(const std::shared_ptr<ListenerClass>& listener,
                                      Quorvel::EXO::ISingleExoCardFactory<Card, Listener>& factory)
{
    // The listener has to exist before the card, because the factory takes it as the argument of
    // create.
    std::shared_ptr<Quorvel::EXO::IExoCard> card = factory.create(listener);
    // The first half of the pair is the same listener the card reports to, seen through its
    // IExoCardHardwareProvider base, so card reports and hardware queries meet in one object.
    return {listener, std::move(card)};
}
} // namespace

ExoCardCreationSteps::ExoCardCreationSteps(quint16 portNumber,
                                           std::shared_ptr<ExoCardState> card,
                                           std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                                           std::shared_ptr<IMeterStore> meterStore)
    : m_portNumber(portNumber)
    , m_card(std::move(card))
    , m_hardwareFactory(std::move(hardwareFactory))
    , m_meterStore(std::move(meterStore))
{
}

ExoCardCreationSteps::~ExoCardCreationSteps() = default;

ExoCardCreationSteps::Creation ExoCardCreationSteps::createGenericCard(
    ExoCardType type,
    Factory<Quorvel::EXO::IGenericExoCard, Quorvel::EXO::IGenericExoCardListener>& factory) const
{
    // Several card kinds share this interface, so the listener is told the type and the slot
    // number it serves.
    auto listener = std::make_shared<GenericExoCardListener>(type, m_portNumber, m_card, m_hardwareFactory);
    // The start comes before attach, so no report from the new card can reach a listener that has
    // not been started.
    listener->start();
    return attach(listener, factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createAesCard(
    Factory<Quorvel::EXO::IExoAesCard, Quorvel::EXO::IExoAesCardListener>& factory) const
{
    // Three enums name the same card here and have to agree: the card type selects the socket
    // counts, and the other two describe the device. The steps below that use this overload follow
    // the same pattern.
    return attach(std::make_shared<ExoAesCardListener>(
                      m_card, defaultDevice(ExoCardType::Aes, PortDeviceType::Aes, DeviceType::Aes)),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createAmmCard(
    Factory<Quorvel::EXO::IExoAmmCard, Quorvel::EXO::IExoAmmCardListener>& factory) const
{
    // This uses the overload with explicit counts, 0 inputs and 0 outputs, so the card type's
    // socket counts are not consulted. The meter store goes only to this listener, which needs it
    // to show the channel shares.
    return attach(std::make_shared<ExoAmmCardListener>(
                      m_card, defaultDevice(PortDeviceType::Automixer, DeviceType::Automixer, 0, 0), m_meterStore),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createAvbCard(
    Factory<Quorvel::EXO::IExoAvbCard, Quorvel::EXO::IExoAvbCardListener>& factory) const
{
    return attach(std::make_shared<ExoAvbCardListener>(
                      m_card, defaultDevice(ExoCardType::Avb, PortDeviceType::Avb, DeviceType::Avb)),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createHydraCard(
    Factory<Quorvel::EXO::IExoHydraCard, Quorvel::EXO::IExoHydraCardListener>& factory) const
{
    return attach(std::make_shared<ExoHydraCardListener>(
                      m_card, defaultDevice(ExoCardType::Hydra, PortDeviceType::Hydra, DeviceType::Hydra)),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createMicCard(
    Factory<Quorvel::EXO::IExoMicCard, Quorvel::EXO::IExoMicCardListener>& factory) const
{
    return attach(std::make_shared<ExoMicCardListener>(
                      m_card, defaultDevice(ExoCardType::MicIn, PortDeviceType::MicIn, DeviceType::MicrophoneInput)),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createRazidCard(
    Factory<Quorvel::EXO::IExoRazidCard, Quorvel::EXO::IExoRazidCardListener>& factory) const
{
    return attach(std::make_shared<ExoRazidCardListener>(
                      m_card, defaultDevice(ExoCardType::Razid, PortDeviceType::Razid, DeviceType::Razid)),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createMadiCard(
    Factory<Quorvel::EXO::IExoMadiCard, Quorvel::EXO::IExoMadiCardListener>& factory,
    const std::shared_ptr<IExoPort>& port,
    IMadiCardConformer* conformer) const
{
    // Reading the type from the factory lets one step serve both MADI kinds. The conformer is a
    // plain pointer without ownership, so it has to stay valid for as long as the listener may
    // call it; the same holds for the three steps below.
    return attach(std::make_shared<ExoMadiCardListener>(factory.type(), m_card, port, m_hardwareFactory, conformer),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createDanteCard(
    Factory<Quorvel::EXO::IGenericExoCard, Quorvel::EXO::IGenericExoCardListener>& factory,
    const std::shared_ptr<ISamplerateSource>& samplerateSource,
    IExoHardwareConformer* conformer) const
{
    // The library sees a generic card, but the listener is a Dante one. It is given the port
    // number and a sample-rate source, where the other steps with a conformer pass the port
    // object.
    return attach(std::make_shared<ExoDanteCardListener>(m_portNumber, m_card, m_hardwareFactory, samplerateSource,
                                                         conformer),
                  factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createDante6496Card(
    Factory<Quorvel::EXO::IExoDante6496Card, Quorvel::EXO::IExoDante6496CardListener>& factory,
    const std::shared_ptr<IExoPort>& port,
    IExoHardwareConformer* conformer) const
{
    // The slot is known to this listener through the port object alone; no port number is passed.
    return attach(std::make_shared<ExoDante6496CardListener>(m_card, port, m_hardwareFactory, conformer), factory);
}

ExoCardCreationSteps::Creation ExoCardCreationSteps::createV2424Card(
    Factory<Quorvel::EXO::IExoV2424Card, Quorvel::EXO::IExoV2424CardListener>& factory,
    const std::shared_ptr<IExoPort>& port,
    IExoHardwareConformer* conformer) const
{
    // This listener takes both the port number and the port object, so the two must describe the
    // same slot.
    return attach(std::make_shared<ExoV2424CardListener>(m_portNumber, m_card, port, m_hardwareFactory, conformer),
                  factory);
}

std::vector<std::shared_ptr<HardwareDevice>> ExoCardCreationSteps::defaultDevice(ExoCardType type,
                                                                                PortDeviceType portDeviceType,
                                                                                DeviceType deviceType) const
{
    // The counts come from the same class that holds the slot's card state, so a new card type
    // needs its counts there before a device can be made for it this way.
    return defaultDevice(portDeviceType, deviceType, ExoCardState::inputCount(type), ExoCardState::outputCount(type));
}

std::vector<std::shared_ptr<HardwareDevice>> ExoCardCreationSteps::defaultDevice(PortDeviceType portDeviceType,
                                                                                DeviceType deviceType,
                                                                                quint16 inputs,
                                                                                quint16 outputs) const
{
    // The listeners take a list of devices, so the single device is wrapped in a list of one. Each
    // call asks the factory for a device again, and nothing is cached between cards.
    return {m_hardwareFactory->createDefaultExoDevice(m_portNumber, portDeviceType, deviceType, inputs, outputs)};
}

} // namespace Kestrune::Core
