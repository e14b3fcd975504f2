/*
 * Builds a device in two steps, card model first, because IODevice takes the finished model.
 */
#include "ui/io/IODeviceFactory.h"

#include "ui/io/CardModelFactory.h"
#include "ui/io/IODevice.h"

namespace UserInterface {

IODeviceFactory::IODeviceFactory(CardModelFactory* cardModelFactory, QObject* parent)
    : QObject(parent)
    , m_cardModelFactory(cardModelFactory)
{
}

IIODevice* IODeviceFactory::createDeviceFor(const std::weak_ptr<KestruneCore::IIODevice>& device, QObject* parent)
{
    // Model and device are both handed the caller's parent; the device does not become the model's
    // parent.
    CardModel* cards = m_cardModelFactory->createCardModelForDevice(device, parent);
    return new IODevice(device, cards, parent);
}

} // namespace UserInterface
