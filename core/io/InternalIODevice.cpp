/*
 * Presents a single internal card through the general device interface, which expects a list of
 * cards. The card is made with the device, and added sockets and routing resets go straight to it.
 */
#include "core/io/InternalIODevice.h"

#include "core/io/InternalCard.h"

namespace KestruneCore {

namespace {
constexpr unsigned short InternalCardNumber = 0;
}

// The card is created here and never replaced, so the other methods use m_card without a null
// check.
InternalIODevice::InternalIODevice(unsigned short deviceNumber, Kestrune::Core::DeviceType deviceType)
    : m_deviceNumber(deviceNumber)
    , m_deviceType(deviceType)
    , m_card(std::make_shared<InternalCard>(InternalCardNumber))
{
}

unsigned short InternalIODevice::deviceNumber() const
{
    return m_deviceNumber;
}

Kestrune::Core::DeviceType InternalIODevice::deviceType() const
{
    return m_deviceType;
}

Kestrune::Core::PortDeviceType InternalIODevice::portDeviceType() const
{
    return Kestrune::Core::PortDeviceType::Internal;
}

bool InternalIODevice::empty() const
{
    return false;
}

std::size_t InternalIODevice::count() const
{
    return 1;
}

std::weak_ptr<ICard> InternalIODevice::cardAt(std::size_t index) const
{
    // This is a position in the list, not a card number; with one card only position 0 exists, and
    // 1 already gives an empty reference.
    if (index != 0)
        return {};
    return m_card;
}

std::weak_ptr<ICard> InternalIODevice::cardWithNumber(unsigned short cardNumber) const
{
    if (cardNumber != m_card->cardNumber())
        return {};
    return m_card;
}

void InternalIODevice::clearAllSocketRoutings()
{
    m_card->clearAllSocketRoutings();
}

void InternalIODevice::addReceiverSocket(const std::shared_ptr<IReceiverSocket>& socket)
{
    m_card->addSocket(socket);
}

void InternalIODevice::addSenderSocket(const std::shared_ptr<ISenderSocket>& socket)
{
    m_card->addSocket(socket);
}

} // namespace KestruneCore
