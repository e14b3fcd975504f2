/*
 * Turns a device configuration into a local I/O device. Each card configuration passes through the
 * card factory, and the resulting cards go into a new device along with its port, number and type.
 */
#include "core/io/IODeviceFactory.h"

#include "core/io/DeviceConfiguration.h"
#include "core/io/ICard.h"
#include "core/io/ILocalCardFactory.h"
#include "core/io/IODevice.h"

#include <utility>
#include <vector>

namespace Kestrune::Core {

IODeviceFactory::IODeviceFactory(std::shared_ptr<ILocalCardFactory> cardFactory)
    : m_cardFactory(std::move(cardFactory))
{
}

std::shared_ptr<KestruneCore::IIODevice> IODeviceFactory::createLocalDevice(const DeviceConfiguration& configuration) const
{
    std::vector<std::shared_ptr<KestruneCore::ICard>> cards;
    cards.reserve(configuration.cardConfigurations().size());
    // Null cards and any card order are acceptable here, because IODevice drops nulls and keeps
    // its cards sorted by number.
    for (const CardConfiguration& card : configuration.cardConfigurations())
        cards.push_back(m_cardFactory->createLocalCard(card));
    return std::make_shared<KestruneCore::IODevice>(configuration.portType(), configuration.portDeviceType(),
                                                    configuration.deviceNumber(), configuration.deviceType(),
                                                    std::move(cards));
}

} // namespace Kestrune::Core
