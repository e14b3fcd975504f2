/*
 * Gives a card with fixed hardware its single device by looking the card type up in a table. The
 * constructor only stores what is needed; start() does the lookup and fills the list that
 * hardware() returns, so the list is empty until start() has run.
 */
#include "core/exo/GenericExoCardListener.h"

#include "core/io/IIOHardwareFactory.h"

#include <QDebug>

namespace Kestrune::Core {

using Quorvel::EXO::ExoCardType;

namespace {
struct GenericDevice
{
    ExoCardType cardType;
    PortDeviceType portDeviceType;
    DeviceType deviceType;
};

// start() takes the first row that matches, so each card type needs just one row; a type without a
// row gets no device.
const GenericDevice GenericDevices[] = {
    {ExoCardType::LineIn, PortDeviceType::LineIn, DeviceType::AnalogToDigitalConverter},
    {ExoCardType::LineOut, PortDeviceType::LineOut, DeviceType::DigitalToAnalogConverter},
    {ExoCardType::SoundGrid, PortDeviceType::SoundGrid, DeviceType::SoundGrid},
    {ExoCardType::Aviom, PortDeviceType::Aviom, DeviceType::Aviom},
    {ExoCardType::DurivEvuduMe, PortDeviceType::DurivEvuduMe, DeviceType::DurivEvuduMe},
};
} // namespace

GenericExoCardListener::GenericExoCardListener(ExoCardType cardType,
                                               quint16 portNumber,
                                               std::shared_ptr<ExoCardState> card,
                                               std::shared_ptr<IIOHardwareFactory> hardwareFactory)
    : BaseExoCardListener(std::move(card))
    , m_cardType(cardType)
    , m_portNumber(portNumber)
    , m_hardwareFactory(std::move(hardwareFactory))
{
}

void GenericExoCardListener::start()
{
    for (const GenericDevice& device : GenericDevices) {
        if (device.cardType != m_cardType)
            continue;
        // Appends without clearing, so a second start() would give the card a second device. The
        // channel counts come from the card type, not from the table.
        m_devices.push_back(m_hardwareFactory->createDefaultExoDevice(m_portNumber, device.portDeviceType,
                                                                      device.deviceType,
                                                                      ExoCardState::inputCount(m_cardType),
                                                                      ExoCardState::outputCount(m_cardType)));
        return;
    }
    // Reached only when no row matched; the list then stays empty.
    qWarning() << "Generic card listener was used for unsupported card with type:" << unsigned(m_cardType);
}

void GenericExoCardListener::handle(const Quorvel::EXO::ExoMessage&)
{
}

const std::vector<std::shared_ptr<HardwareDevice>>& GenericExoCardListener::hardware() const
{
    return m_devices;
}

} // namespace Kestrune::Core
