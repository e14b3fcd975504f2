#pragma once

#include "core/io/ILocalIODeviceFactory.h"

namespace Kestrune::Core {

class ILocalCardFactory;

// Builds the devices of the local I/O, each with its cards in card-number order.
class IODeviceFactory : public ILocalIODeviceFactory
{
public:
    explicit IODeviceFactory(std::shared_ptr<ILocalCardFactory> cardFactory);

    std::shared_ptr<KestruneCore::IIODevice> createLocalDevice(const DeviceConfiguration& configuration) const override;

private:
    std::shared_ptr<ILocalCardFactory> m_cardFactory;
};

} // namespace Kestrune::Core
