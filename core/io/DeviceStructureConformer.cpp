/*
 * Aligns a device's cards with a hardware device in two passes. The first goes over the cards the
 * device has, conforming those that match and, in Hard mode, deleting the others; the second
 * creates cards for hardware numbers still free. The order matters: a deleted card's number is
 * free again when the second pass looks. Sockets are left to the card conformer, and
 * createConformantIoDeviceFor runs both passes in Hard mode on a device fresh from the factory.
 */
#include "core/io/DeviceStructureConformer.h"

#include "core/io/HardwareDevice.h"
#include "core/io/ICard.h"
#include "core/io/ICardStructureConformer.h"
#include "core/io/IExoIODeviceFactory.h"
#include "core/io/IHardwareIODevice.h"

#include <QDebug>

#include <utility>

namespace Kestrune::Core {

namespace {

// The socket count of an AVIOM A-Net card that fills two card slots.
constexpr std::size_t DoubleWidthAviomSocketCount = 16;

} // namespace

DeviceStructureConformer::DeviceStructureConformer(std::shared_ptr<ICardStructureConformer> cardConformer,
                                                   std::shared_ptr<IExoIODeviceFactory> deviceFactory)
    : m_cardConformer(std::move(cardConformer))
    , m_deviceFactory(std::move(deviceFactory))
{
}

void DeviceStructureConformer::conformToHardware(IExoPort* port,
                                                 std::shared_ptr<KestruneCore::IHardwareIODevice>& device,
                                                 const std::shared_ptr<HardwareDevice>& hardwareDevice,
                                                 ConformType conformType)
{
    if (!device || !hardwareDevice || !m_cardConformer) {
        qWarning() << "DeviceStructureConformer: a device conform needs a device, a hardware device and a card "
                      "conformer; nothing conformed";
        return;
    }

    // Backwards, so that deleting a card leaves the indices still to visit in place.
    for (std::size_t index = device->count(); index-- > 0;) {
        auto card = device->cardAt(index).lock();
        if (!card)
            continue;
        // Cards are matched by number, not by position, and count as the same only if the type
        // agrees too.
        const auto hardwareCard = hardwareDevice->getCardWithNumber(card->cardNumber()).lock();
        const bool sameCard = hardwareCard && hardwareCard->cardType() == card->cardType();
        // The card is changed in place through its shared pointer, so the device needs no update.
        if (sameCard)
            m_cardConformer->conformToHardware(port, card, hardwareCard, conformType);
        else if (conformType == ConformType::Hard)
            device->deleteCardAt(index);
    }

    for (const auto& hardwareCard : hardwareDevice->cards()) {
        // A hardware card of type None stands for no card, so none is created for it.
        if (!hardwareCard || hardwareCard->cardType() == CardType::None)
            continue;
        const unsigned short cardNumber = hardwareCard->cardNumber();
        // In Soft mode a card of another type was left in place above. It still holds its number,
        // so the hardware's card is not added beside it.
        if (device->containsCardWithNumber(cardNumber))
            continue;
        // If hardware card 2 is an A-Net card with 16 sockets, no card 3 is created even when the
        // hardware lists one. Card 0 has no slot before it, and the test also keeps the
        // subtraction from going below zero.
        if (cardNumber > 0
            && cardRequiresNextSlotToBeEmpty(hardwareDevice->getCardWithNumber(cardNumber - 1).lock()))
            continue;
        device->addCard(m_cardConformer->createConformantCardFor(port, hardwareCard));
    }
}

std::shared_ptr<KestruneCore::IHardwareIODevice> DeviceStructureConformer::createConformantIoDeviceFor(
    IExoPort* port, const std::shared_ptr<HardwareDevice>& hardwareDevice)
{
    if (!hardwareDevice || !m_deviceFactory)
        return {};
    auto device = m_deviceFactory->createExoDevice(hardwareDevice->portDeviceType(), hardwareDevice->deviceNumber(),
                                                   hardwareDevice->deviceType());
    // The new device is conformed Hard, so a card the factory put on it stays only if the hardware
    // has the same one.
    if (device)
        conformToHardware(port, device, hardwareDevice, ConformType::Hard);
    return device;
}

bool DeviceStructureConformer::cardRequiresNextSlotToBeEmpty(const std::shared_ptr<HardwareCard>& hardwareCard)
{
    // The size must match exactly: an A-Net card with 8 sockets leaves the next slot usable, and
    // so does a missing card.
    return hardwareCard && hardwareCard->cardType() == CardType::AviomAnetCard
        && hardwareCard->sockets().size() == DoubleWidthAviomSocketCount;
}

} // namespace Kestrune::Core
