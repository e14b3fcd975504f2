/*
 * Builds core cards and devices for the I/O tests and holds the linked UI factories that wrap
 * them. coreCard and coreDevice make the core side, and deviceFacade turns a device into its
 * facade with the inherited owner as parent. Tests may also call the factories directly.
 */
#pragma once

#include "core/io/Card.h"
#include "core/io/IODevice.h"
#include "core/io/Port.h"
#include "tests/ui/io/SocketFacadeFixture.h"
#include "ui/io/CardFactory.h"
#include "ui/io/CardModel.h"
#include "ui/io/CardModelFactory.h"
#include "ui/io/IODeviceFactory.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/IODeviceModelFactory.h"
#include "ui/io/PortFactory.h"

#include <vector>

// Real core cards, devices and ports with real sockets, shown through the real factory
// chain of the I/O model.
class IoModelFixture : public SocketFacadeFixture
{
protected:
    using CardType = Kestrune::Core::CardType;
    using DeviceType = Kestrune::Core::DeviceType;

    // A card whose sockets are numbered from 1; a line output card type gets receivers.
    std::shared_ptr<KestruneCore::Card> coreCard(unsigned short number, CardType type, int receivers, int senders)
    {
        // Receivers go into outs and senders into ins: a receiver socket counts as an output and a
        // sender socket as an input.
        std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>> outs;
        std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> ins;
        for (int i = 1; i <= receivers; ++i)
            outs.push_back(coreReceiver(static_cast<unsigned short>(i)));
        for (int i = 1; i <= senders; ++i)
            ins.push_back(coreSender(static_cast<unsigned short>(i)));
        auto card = std::make_shared<KestruneCore::Card>(Kestrune::Core::PortType::PortExo, number, type, outs, ins);
        // Keeps the card alive until the fixture ends, even after its device is dropped. A test
        // that needs an expired card has to create it without this method.
        m_keep.push_back(card);
        return card;
    }

    std::shared_ptr<KestruneCore::IODevice> coreDevice(DeviceType type,
                                                      std::vector<std::shared_ptr<KestruneCore::ICard>> cards = {},
                                                      unsigned short number = 1,
                                                      Kestrune::Core::PortDeviceType portDevice =
                                                          Kestrune::Core::PortDeviceType::LocalIO)
    {
        return std::make_shared<KestruneCore::IODevice>(Kestrune::Core::PortType::PortLocal, portDevice, number, type,
                                                        std::move(cards));
    }

    UserInterface::IIODevice* deviceFacade(const std::shared_ptr<KestruneCore::IODevice>& device)
    {
        // Only a weak pointer is passed on, so the caller has to keep the device alive for as long
        // as the facade should show it.
        return devices.createDeviceFor(std::weak_ptr<KestruneCore::IIODevice>(device), &owner);
    }

    // Keep this order: each factory takes the address of the one above it, which is therefore
    // constructed earlier and destroyed later.
    UserInterface::CardFactory cards{&factory};
    UserInterface::CardModelFactory cardModels{&cards};
    UserInterface::IODeviceFactory devices{&cardModels};
    UserInterface::IODeviceModelFactory deviceModels{&devices};
    UserInterface::PortFactory ports{&deviceModels};

private:
    std::vector<std::shared_ptr<KestruneCore::Card>> m_keep;
};
