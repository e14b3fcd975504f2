/*
 * Gives the scene a list of expansion ports and passes its card commands on. Commands for real
 * hardware take a port, look up its core slot number and go to the core controller; ports without
 * an expansion slot behind them are ignored. Commands for emulated cards take a slot number and
 * are carried out in the emulation's thread, using the rack chosen in the rack model. Helper
 * functions translate between the port's device types, the rack model's types and the card
 * library's types.
 */
#include "ui/exo/ExoController.h"

#include "core/exo/ExoSettings.h"
#include "core/io/ExoPort.h"
#include "core/io/IExoController.h"
#include "core/io/IExoPort.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/ExoEmulation.h"
#include "ui/exo/RackModel.h"
#include "ui/io/Port.h"

#include "exo/ExoCardType.h"
#include "exo/emulation/ExoEmulator.h"

#include <QDebug>

#include <utility>

namespace Kestrune::UI {

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::MadiRack;
using Quorvel::EXO::MadiRackCard;
using UserInterface::Port;

namespace {

// The emulated card plugged for a port device type; None where nothing is plugged.
ExoCardType pluggedCard(int portDeviceType)
{
    // Port device types and card library types are separate enums, so a new card needs a case here
    // before it can be plugged in emulation or matched to a firmware image.
    switch (portDeviceType) {
    case Port::Madi: return ExoCardType::Madi;
    case Port::MadiCat5: return ExoCardType::MadiCat5;
    case Port::LineIn: return ExoCardType::LineIn;
    case Port::LineOut: return ExoCardType::LineOut;
    case Port::Aes: return ExoCardType::Aes;
    case Port::Hydra: return ExoCardType::Hydra;
    case Port::Aviom: return ExoCardType::Aviom;
    case Port::Dante: return ExoCardType::Dante;
    case Port::SoundGrid: return ExoCardType::SoundGrid;
    case Port::MicIn: return ExoCardType::MicIn;
    case Port::Automixer: return ExoCardType::Amm;
    case Port::DurivEvuduMe: return ExoCardType::DurivEvuduMe;
    case Port::V2424: return ExoCardType::V2424;
    case Port::Dante6496: return ExoCardType::Dante6496;
    case Port::Razid: return ExoCardType::Razid;
    case Port::Avb: return ExoCardType::Avb;
    default: return ExoCardType::None;
    }
}

bool isStageRack(int type)
{
    // Relies on K1 to K6 being consecutive in DeviceType. A rack type added outside this range
    // would be refused by setRackType even if rackFor knew it.
    return type >= int(DeviceType::StageboxK1) && type <= int(DeviceType::StageboxK6);
}

MadiRack rackFor(DeviceType type)
{
    switch (type) {
    case DeviceType::StageboxK1: return MadiRack::StageboxK1;
    case DeviceType::StageboxK2: return MadiRack::StageboxK2;
    case DeviceType::StageboxK3: return MadiRack::StageboxK3;
    case DeviceType::StageboxK4: return MadiRack::StageboxK4;
    case DeviceType::StageboxK5: return MadiRack::StageboxK5;
    case DeviceType::StageboxK6: return MadiRack::StageboxK6;
    // None makes connectExoCard plug the card alone, without a rack.
    default: return MadiRack::None;
    }
}

MadiRackCard rackCardFor(CardType type)
{
    switch (type) {
    case CardType::AnalogInCard: return MadiRackCard::AnalogIn;
    case CardType::AnalogOutCard: return MadiRackCard::AnalogOut;
    case CardType::AesInCard: return MadiRackCard::AesIn;
    case CardType::AesOutCard: return MadiRackCard::AesOut;
    case CardType::AesCard: return MadiRackCard::Aes;
    case CardType::Aes42Card: return MadiRackCard::Aes42;
    case CardType::AviomAnetCard: return MadiRackCard::Anet;
    case CardType::AdatCard: return MadiRackCard::Adat;
    case CardType::HdSdiCard: return MadiRackCard::HdSdi;
    case CardType::DanteCard: return MadiRackCard::Dante;
    // Types without a counterpart become None, which connectExoCard treats as an empty position in
    // the rack.
    default: return MadiRackCard::None;
    }
}

Kestrune::Core::IExoPort* exoPortOf(const Port* port)
{
    // A missing port, a port without a core port and a core port of another kind all end as
    // nullptr, so callers need a single test.
    return port ? dynamic_cast<Kestrune::Core::IExoPort*>(port->corePort()) : nullptr;
}

Kestrune::Core::ExoPort* concreteExoPortOf(const Port* port)
{
    // Asks for the concrete class and not the interface: another implementation of IExoPort gives
    // nullptr here, though exoPortOf would accept it.
    return port ? dynamic_cast<Kestrune::Core::ExoPort*>(port->corePort()) : nullptr;
}

// A manual firmware update of the port's card with the chosen file. Only a local file is
// passed on, as a path: an address that names no local file is refused with a warning.
void requestFirmwareUpdate(Kestrune::IExoController& controller, const Port* port, const QUrl& url,
                           void (Kestrune::IExoController::*request)(Kestrune::ExoSlotNumber, const QString&))
{
    const auto* exo = exoPortOf(port);
    if (!exo)
        return;
    // The check has to come before the conversion, because toLocalFile returns an empty path for
    // an address such as a qrc one.
    if (!url.isLocalFile()) {
        qWarning() << "ExoController: firmware file is not a local file, update refused:" << url.toString();
        return;
    }
    (controller.*request)(exo->exoSlotNumber(), url.toLocalFile());
}

} // namespace

// The rack model is a child of this object and is deleted with it. Ports and cards are held as
// plain pointers that are not deleted here, so they must stay valid while the controller is in
// use.
ExoController::ExoController(std::shared_ptr<ExoEmulation> emulation,
                             std::vector<Port*> ports,
                             std::vector<ExoCard*> cards,
                             std::shared_ptr<Kestrune::IExoController> coreController,
                             QObject* parent)
    : QAbstractListModel(parent)
    , m_emulation(std::move(emulation))
    , m_ports(std::move(ports))
    , m_cards(std::move(cards))
    , m_coreController(std::move(coreController))
    , m_rackModel(new RackModel(this))
{
    connect(m_rackModel, &RackModel::rackTypeChanged, this, &ExoController::rackTypeChanged);
}

ExoController::~ExoController() = default;

int ExoController::rowCount(const QModelIndex& parent) const
{
    // The list is flat: an item has no children, so a valid parent gives 0. The row count is fixed
    // and does not follow the number of ports passed in; data answers rows beyond them with an
    // empty value.
    return parent.isValid() ? 0 : SlotCount;
}

QHash<int, QByteArray> ExoController::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

// The role is ignored, so a valid row gives its port for whatever role is asked.
QVariant ExoController::data(const QModelIndex& index, int) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_ports.size())
        return QVariant();
    return QVariant::fromValue(m_ports[static_cast<std::size_t>(index.row())]);
}

int ExoController::rackType() const
{
    return int(m_rackModel->rackType());
}

void ExoController::setRackType(int type)
{
    // Values outside the stage racks are dropped before the cast, so the model keeps its current
    // rack.
    if (isStageRack(type))
        m_rackModel->setRackType(DeviceType(type));
}

RackModel* ExoController::rackModel() const
{
    return m_rackModel;
}

bool ExoController::rackUpdating() const
{
    return false;
}

int ExoController::convertToCardType(int portDeviceType)
{
    // RAZID and AVB cards take no image from here.
    const ExoCardType card = pluggedCard(portDeviceType);
    return card == ExoCardType::Razid || card == ExoCardType::Avb ? 0 : int(card);
}

// Emulation is one switch for all slots, which is why the slot argument has no name.
bool ExoController::emulationEnabled(int) const
{
    return m_emulation->enabled();
}

// The signal lets a bound control read emulationEnabled again, so a toggle the user has flipped
// can return to the real state.
void ExoController::setEmulationEnabled(int, bool)
{
    // Emulation stays in force; the scene only hears back.
    emit emulationEnabledChanged();
}

void ExoController::disconnectExoCard(unsigned short exo_slot_number)
{
    // The slot number is narrowed to one byte here and in connectExoCard, so it has to be below
    // 256. The lambda holds its own copy of the emulator handle and does not depend on this
    // method's locals.
    auto emulator = m_emulation->emulator(static_cast<unsigned char>(exo_slot_number));
    // Unplugging is expressed as connecting a card of type None.
    m_emulation->runInEmulationThread([emulator] { emulator->connectExoCard(ExoCardType::None); });
}

void ExoController::connectExoCard(unsigned short exo_slot_number, int card_type)
{
    auto emulator = m_emulation->emulator(static_cast<unsigned char>(exo_slot_number));
    // Despite its name, card_type is a port device type and not a card library code, so it has to
    // be translated first.
    const ExoCardType card = pluggedCard(card_type);
    if (card == ExoCardType::None)
        return;

    // The whole sequence is read here and carried out in one go in the emulation's thread.
    MadiRack rack = MadiRack::None;
    std::vector<std::pair<MadiRackCard, std::uint8_t>> rackCards;
    // Only the two MADI cards can have a stage rack behind them; other cards leave rack at None
    // and the list empty.
    if ((card == ExoCardType::Madi || card == ExoCardType::MadiCat5) && isStageRack(rackType())) {
        rack = rackFor(m_rackModel->rackType());
        const auto chosen = m_rackModel->rackCards();
        // The index is the card's place in the rack and is kept when empty places are skipped: an
        // analog input, an empty place and an AES output give positions 0 and 2, not 0 and 1.
        for (std::size_t position = 0; position < chosen.size(); ++position) {
            const MadiRackCard rackCard = rackCardFor(chosen[position]);
            if (rackCard != MadiRackCard::None)
                rackCards.emplace_back(rackCard, static_cast<std::uint8_t>(position));
        }
    }
    // Everything is captured by value, so the emulation's thread never touches the rack model and
    // later changes to it do not alter this sequence.
    m_emulation->runInEmulationThread([emulator, card, rack, rackCards] {
        // The order follows the wiring: the card first, then the rack behind it, then the cards
        // inside that rack.
        emulator->connectExoCard(card);
        if (rack == MadiRack::None)
            return;
        emulator->connectExoMadiRack(rack);
        for (const auto& [rackCard, position] : rackCards)
            emulator->connectExoMadiRackCard(rackCard, position);
    });
}

int ExoController::cardTivaVersionAvailableFor(int card_type) const
{
    // The cast keeps the low byte, so the scene gets a number from 0 to 255.
    return static_cast<quint8>(
        Kestrune::Core::ExoSettings::getTivaFileVersionFor(ExoCardType(convertToCardType(card_type))));
}

QString ExoController::cardFPGAVersionAvailableFor(int card_type) const
{
    // Goes through convertToCardType, so RAZID and AVB ports ask for type 0 and not for their own
    // card type.
    return Kestrune::Core::ExoSettings::getFpgaFileVersion(ExoCardType(convertToCardType(card_type)));
}

void ExoController::requestCardStatus(Port* port)
{
    if (const auto* exo = exoPortOf(port))
        m_coreController->requestCardStatus(exo->exoSlotNumber());
}

void ExoController::disconnectCard(Port* port)
{
    if (const auto* exo = exoPortOf(port))
        m_coreController->disconnectCard(exo->exoSlotNumber());
}

void ExoController::updateCardFirmwareIfNeeded(Port* port)
{
    if (const auto* exo = exoPortOf(port))
        m_coreController->updateExoCardFirmwareIfNeeded(exo->exoSlotNumber());
}

void ExoController::updateCardTivaFirmwareTo(Port* port, const QUrl& firmware_file)
{
    // The member pointer picks the processor image; the FPGA variant below shares the same checks
    // and differs only in the method it names.
    requestFirmwareUpdate(*m_coreController, port, firmware_file, &Kestrune::IExoController::updateExoCardTivaFirmwareTo);
}

void ExoController::updateCardFpgaFirmwareTo(Port* port, const QUrl& firmware_file)
{
    requestFirmwareUpdate(*m_coreController, port, firmware_file, &Kestrune::IExoController::updateExoCardFpgaFirmwareTo);
}

ExoCard* ExoController::exoCardFor(Port* port) const
{
    // Only port numbers are compared below, so ports of other types have to be turned away first;
    // otherwise one with an equal number would be given a card.
    if (!port || port->portType() != Port::PortExo)
        return nullptr;
    for (ExoCard* card : m_cards) {
        // Empty entries in the card list are allowed and skipped, and the first card with the
        // port's number is returned.
        if (card && card->portNumber() == port->portNumber())
            return card;
    }
    return nullptr;
}

void ExoController::conformPortToHardware(Port* port)
{
    // Uses the concrete port lookup, as resetPort does, so for any other kind of port the call has
    // no effect.
    if (const auto* exo = concreteExoPortOf(port))
        m_coreController->conformSlotToHardware(exo->exoSlotNumber());
}

void ExoController::resetPort(Port* port)
{
    if (const auto* exo = concreteExoPortOf(port))
        m_coreController->resetSlotData(exo->exoSlotNumber());
}

} // namespace Kestrune::UI
