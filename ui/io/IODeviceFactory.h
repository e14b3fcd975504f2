/*
 * Creates IODevice objects, each with a card model obtained from the given card model factory.
 */
#pragma once

#include "ui/io/IIODeviceFactory.h"

#include <QObject>

namespace UserInterface {

class CardModelFactory;

class IODeviceFactory : public QObject, public IIODeviceFactory
{
    Q_OBJECT
    Q_INTERFACES(UserInterface::IIODeviceFactory)

public:
    explicit IODeviceFactory(CardModelFactory* cardModelFactory, QObject* parent = nullptr);

    IIODevice* createDeviceFor(const std::weak_ptr<KestruneCore::IIODevice>& device, QObject* parent) override;

private:
    // Used without a null check, and must stay alive as long as devices are being created.
    CardModelFactory* m_cardModelFactory;
};

} // namespace UserInterface
