/*
 * Groups the cards of one device and answers socket queries by asking each card in turn. Null
 * cards are dropped on construction and refused by addCard, so the loops use entries unchecked.
 * Cards stay in insertion order, and that order decides which one wins when a card number or an
 * input socket id occurs twice.
 */
#include "core/io/HardwareDevice.h"

#include <algorithm>
#include <utility>

namespace Kestrune {
namespace Core {

HardwareDevice::HardwareDevice(PortDeviceType portDeviceType,
                               unsigned short deviceNumber,
                               DeviceType deviceType,
                               std::vector<std::shared_ptr<HardwareCard>> cards,
                               bool isMadiDevice)
    : m_portDeviceType(portDeviceType)
    , m_deviceNumber(deviceNumber)
    , m_deviceType(deviceType)
    , m_cards(std::move(cards))
    , m_isMadiDevice(isMadiDevice)
{
    // Lookups dereference every entry.
    m_cards.erase(std::remove(m_cards.begin(), m_cards.end(), nullptr), m_cards.end());
}

PortDeviceType HardwareDevice::portDeviceType() const
{
    return m_portDeviceType;
}

unsigned short HardwareDevice::deviceNumber() const
{
    return m_deviceNumber;
}

DeviceType HardwareDevice::deviceType() const
{
    return m_deviceType;
}

bool HardwareDevice::isMadiDevice() const
{
    return m_isMadiDevice;
}

const std::vector<std::shared_ptr<HardwareCard>>& HardwareDevice::cards() const
{
    return m_cards;
}

// Card numbers are not compared here. If two cards share a number, getCardWithNumber finds the
// first, while removeCard takes out both.
void HardwareDevice::addCard(const std::shared_ptr<HardwareCard>& card)
{
    if (card)
        m_cards.push_back(card);
}

std::weak_ptr<HardwareCard> HardwareDevice::getCardWithNumber(unsigned short cardNumber) const
{
    for (const auto& card : m_cards) {
        if (card->cardNumber() == cardNumber)
            return card;
    }
    return {};
}

// A number that no card has leaves the list unchanged. The device gives up only its own share, so
// a removed card lives on while someone else holds it.
void HardwareDevice::removeCard(unsigned short cardNumber)
{
    m_cards.erase(std::remove_if(m_cards.begin(), m_cards.end(),
                                 [cardNumber](const std::shared_ptr<HardwareCard>& card) {
                                     return card->cardNumber() == cardNumber;
                                 }),
                  m_cards.end());
}

std::shared_ptr<HardwareSocket> HardwareDevice::findInputSocketWithId(unsigned short socketId) const
{
    for (const auto& card : m_cards) {
        // Locking the empty pointer of a card without a match gives null, and the search moves on
        // to the next card.
        if (auto socket = card->findInputSocketWithId(socketId).lock())
            return socket;
    }
    return {};
}

// The result is unique across the whole device, not per card: if one card has senders 0 to 7 and
// another 8 to 15, the next sender id is 16. A device without cards gives 0.
unsigned int HardwareDevice::nextFreeSocketId(bool senderKind) const
{
    unsigned int next = 0;
    for (const auto& card : m_cards)
        next = std::max(next, card->largestSocketId(senderKind));
    return next;
}

// Works like nextFreeSocketId but counts from 1, so a device with no socket of the kind gives 1.
unsigned int HardwareDevice::nextFreeSocketNumber(bool senderKind) const
{
    unsigned int next = 1;
    for (const auto& card : m_cards)
        next = std::max(next, card->largestSocketNumber(senderKind));
    return next;
}

} // namespace Core
} // namespace Kestrune
