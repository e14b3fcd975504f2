/*
 * Holds the cards of one device in ascending card number and answers lookups, socket searches and
 * hardware comparison by walking that list. The constructor and addCard keep null pointers out and
 * restore the order, which lets the other methods dereference cards without checking. Lookups hand
 * out weak pointers, so the device's own list keeps sharing ownership while callers merely
 * observe.
 */
#include "core/io/IODevice.h"

#include "core/io/HardwareCard.h"
#include "core/io/HardwareDevice.h"
#include "core/io/ICard.h"

#include <algorithm>
#include <utility>

namespace KestruneCore {

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;
using Kestrune::Core::HardwareCard;
using Kestrune::Core::HardwareDevice;
using Kestrune::Core::PortDeviceType;
using Kestrune::Core::PortType;

IODevice::IODevice(PortType portType,
                   PortDeviceType portDeviceType,
                   unsigned short deviceNumber,
                   DeviceType deviceType,
                   std::vector<std::shared_ptr<ICard>> cards)
    : m_portType(portType)
    , m_portDeviceType(portDeviceType)
    , m_deviceNumber(deviceNumber)
    , m_deviceType(deviceType)
    , m_cards(std::move(cards))
{
    // Nulls must go before sorting, because the sort reads each card's number.
    m_cards.erase(std::remove(m_cards.begin(), m_cards.end(), nullptr), m_cards.end());
    sortCards();
}

unsigned short IODevice::deviceNumber() const
{
    return m_deviceNumber;
}

DeviceType IODevice::deviceType() const
{
    return m_deviceType;
}

PortDeviceType IODevice::portDeviceType() const
{
    return m_portDeviceType;
}

bool IODevice::empty() const
{
    return m_cards.empty();
}

std::size_t IODevice::count() const
{
    return m_cards.size();
}

// The index is a position in the sorted list, not a card number: with cards 2 and 5, index 1 gives
// card 5.
std::weak_ptr<ICard> IODevice::cardAt(std::size_t index) const
{
    if (index >= m_cards.size())
        return {};
    return m_cards[index];
}

std::weak_ptr<ICard> IODevice::cardWithNumber(unsigned short cardNumber) const
{
    for (const auto& card : m_cards) {
        if (card->cardNumber() == cardNumber)
            return card;
    }
    return {};
}

void IODevice::clearAllSocketRoutings()
{
    // Unrouting may reach back into the device through the routes; walk a copy.
    const auto cards = m_cards;
    // The copied shared pointers also keep each card alive until the loop ends, even if the device
    // drops it meanwhile.
    for (const auto& card : cards)
        card->clearAllSocketRoutings();
}

// Compares in both directions: each held card must find its counterpart in the hardware, then the
// counts must agree so that no real hardware card is left over.
bool IODevice::conformsToHardware(const std::shared_ptr<HardwareDevice>& hardwareDevice) const
{
    if (!hardwareDevice)
        return false;
    if (hardwareDevice->deviceNumber() != m_deviceNumber || hardwareDevice->deviceType() != m_deviceType)
        return false;

    const auto& hardwareCards = hardwareDevice->cards();
    for (const auto& card : m_cards) {
        // Cards are paired by number and type, not by position, so the order of the hardware list
        // does not matter.
        const auto match = std::find_if(hardwareCards.begin(), hardwareCards.end(), [&card](const auto& hardwareCard) {
            return hardwareCard->cardNumber() == card->cardNumber() && hardwareCard->cardType() == card->cardType();
        });
        if (match == hardwareCards.end() || !card->conformsToHardware(*match))
            return false;
    }

    // A listed card of type None stands for an empty place and needs no card here.
    const auto realCards = std::count_if(hardwareCards.begin(), hardwareCards.end(), [](const auto& hardwareCard) {
        return hardwareCard->cardType() != CardType::None;
    });
    // If the hardware lists two real cards and one None, a device holding both real cards gives 2
    // == 2 and conforms; holding just one gives 2 against 1 and fails.
    return static_cast<std::size_t>(realCards) == m_cards.size();
}

void IODevice::deleteCardAt(std::size_t index)
{
    if (index >= m_cards.size())
        return;
    // Erasing keeps the order, so no sort is needed, but later cards move down one index.
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(index));
}

void IODevice::addCard(const std::shared_ptr<ICard>& card)
{
    // Duplicates are recognised by object, not number, so a different card with a number already
    // present is still added.
    if (!card || std::find(m_cards.begin(), m_cards.end(), card) != m_cards.end())
        return;
    m_cards.push_back(card);
    sortCards();
}

bool IODevice::containsCard(CardType cardType, unsigned short cardNumber) const
{
    return std::any_of(m_cards.begin(), m_cards.end(), [cardType, cardNumber](const auto& card) {
        return card->cardType() == cardType && card->cardNumber() == cardNumber;
    });
}

bool IODevice::containsCardWithNumber(unsigned short cardNumber) const
{
    return std::any_of(m_cards.begin(), m_cards.end(),
                       [cardNumber](const auto& card) { return card->cardNumber() == cardNumber; });
}

bool IODevice::containsSocket(const std::shared_ptr<ISenderSocket>& socket) const
{
    return std::any_of(m_cards.begin(), m_cards.end(),
                       [&socket](const auto& card) { return card->containsSocket(socket); });
}

bool IODevice::containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const
{
    return std::any_of(m_cards.begin(), m_cards.end(),
                       [&socket](const auto& card) { return card->containsSocket(socket); });
}

void IODevice::sortCards()
{
    // Stability keeps cards with equal numbers in order of arrival, so cardWithNumber goes on
    // finding the earlier one.
    std::stable_sort(m_cards.begin(), m_cards.end(),
                     [](const auto& left, const auto& right) { return left->cardNumber() < right->cardNumber(); });
}

} // namespace KestruneCore
