/*
 * Translates a fixed table of devices and cards into the port configuration of the local I/O. The
 * outer loop builds a device address and the inner loop asks the card factory for each card,
 * passing that address on. The finished cards move into their device, and the devices into the
 * returned configuration.
 */
#include "core/io/PortConfigurationFactory.h"

#include "core/io/CardDetails.h"

#include <QString>

#include <utility>
#include <vector>

namespace Kestrune {
namespace Core {

namespace {

// Static storage matters here: the configuration keeps only a QLatin1String view of this name.
const char kLocalIOPortName[] = "Local I/O";
const char kLocalIOPortAddress[] = "/io";

// One table row per card. The field order must match the braces in localDevices, since the rows
// are filled by position.
struct LocalCard
{
    quint16 cardNumber;
    quint16 cardId;
    CardType cardType;
    quint16 inputs;
    quint16 outputs;
    quint16 firstOutputId;
};

struct LocalDevice
{
    quint16 deviceNumber;
    const char* name;
    DeviceType deviceType;
    std::vector<LocalCard> cards;
};

// The hardware of the console itself; it never changes.
const std::vector<LocalDevice>& localDevices()
{
    // Built on the first call and shared afterwards. The first card row reads: card number 0, card
    // id 1, 24 inputs, 12 outputs, first output id 0.
    static const std::vector<LocalDevice> devices = {
        {0, "local", DeviceType::LocalIO,
         {{0, 1, CardType::IOCard, 24, 12, 0},
          {1, 2, CardType::HeadphoneCard, 0, 2, 20}}},
        {1, "localaes", DeviceType::Aes,
         {{0, 1, CardType::AesCard, 2, 2, 0}}},
        {2, "portixmadi", DeviceType::PortixMadi,
         {{0, 1, CardType::PortixMadi, 48, 48, 0}}},
    };
    return devices;
}

} // namespace

PortConfigurationFactory::PortConfigurationFactory(std::shared_ptr<ICardConfigurationFactory> cardConfigurationFactory)
    : m_cardConfigurationFactory(std::move(cardConfigurationFactory))
{
}

PortConfiguration PortConfigurationFactory::createLocalIOPortConfiguration() const
{
    const ::Common::OscAddress portAddress(QString::fromLatin1(kLocalIOPortAddress));

    std::vector<DeviceConfiguration> devices;
    devices.reserve(localDevices().size());
    for (const LocalDevice& device : localDevices()) {
        // The cards hang their sockets directly under the device address.
        const ::Common::OscAddress deviceAddress(portAddress, QString::fromLatin1(device.name));
        std::vector<CardConfiguration> cards;
        cards.reserve(device.cards.size());
        for (const LocalCard& card : device.cards) {
            // The card number is left out of the details and goes to the card factory separately.
            const CardDetails details(card.cardId, card.cardType, card.inputs, card.outputs, card.firstOutputId);
            cards.push_back(m_cardConfigurationFactory->createCardConfiguration(PortType::PortLocal, card.cardNumber,
                                                                                details, deviceAddress));
        }
        devices.emplace_back(PortType::PortLocal, PortDeviceType::LocalIO, device.deviceNumber, device.deviceType,
                             deviceAddress, std::move(cards));
    }

    return PortConfiguration(QLatin1String(kLocalIOPortName), portAddress, std::move(devices));
}

} // namespace Core
} // namespace Kestrune
