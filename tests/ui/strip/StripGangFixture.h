/*
 * Extends the gang fixture with buses, control groups and graphic equalisers, each created on
 * first use and then kept for the rest of the test. Core objects and graphic-EQ items are created
 * with the same owner, which the destructor deletes while the interface factories still exist.
 */
#pragma once

#include "core/console/BusChannelList.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/gangs/GangControllerFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "tests/core/gangs/GangFixture.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/strip/GraphicEqItemFactory.h"
#include "ui/strip/GraphicEqModelFactory.h"
#include "ui/strip/MeterFactory.h"

// The console's real channels, control groups and graphic equalisers with the real gang
// controllers and gang manager, and the interface's real graphic-EQ factories over them.
class StripGangFixture : public GangFixture
{
protected:
    // The base fixture is given the real gang controller factory.
    StripGangFixture()
        : GangFixture(std::make_shared<KestruneCore::GangControllerFactory>())
    {
    }
    // The facades go before the interface factories they were made by.
    ~StripGangFixture() override
    {
        // Members are destroyed only after this body, so the factories are still alive here.
        // Clearing the pointer keeps the base destructor, which runs later, from seeing a dangling
        // owner.
        delete owner;
        owner = nullptr;
    }

    KestruneCore::BusChannelList& busList()
    {
        // An empty list means not created yet. Later calls return the same channels, so indexes
        // and pointers stay stable within a test.
        if (buses.busChannels.empty())
            buses = listFactory.createBusChannels(&state, owner);
        return buses;
    }
    KestruneCore::IBusChannel* bus(std::size_t index) { return busList().busChannels.at(index); }
    KestruneCore::IControlGroupChannel* group(std::size_t index)
    {
        if (groups.empty())
            groups = listFactory.createControlGroupChannels(&state, owner);
        // An index past the last group throws std::out_of_range.
        return groups.at(index);
    }
    KestruneCore::IGraphicEqualiserModel* equaliserModel()
    {
        if (!coreEqualisers)
            coreEqualisers = equaliserModels.createGraphicEqualiserModel(&state, owner);
        return coreEqualisers;
    }
    UserInterface::GraphicEqItem* equaliserItem(int index)
    {
        // The core model is shared between calls, but a new item is requested on each one, even
        // for the same index.
        return itemFactory.createGraphicEqItemFor(equaliserModel()->graphicEq(index), owner);
    }

    KestruneCore::BusChannelList buses;
    std::vector<KestruneCore::IControlGroupChannel*> groups;
    KestruneCore::GraphicEqualiserModelFactory equaliserModels{&graphicEqualiserFactory, settings, &builders};
    KestruneCore::IGraphicEqualiserModel* coreEqualisers = nullptr;
    UserInterface::MeterFactory meterFacades;
    UserInterface::SocketStore socketStore;
    UserInterface::SocketFactory socketFacades{&meterFacades, &socketStore};
    UserInterface::GraphicEqItemFactory itemFactory{&socketFacades, &meterFacades};
    UserInterface::GraphicEqModelFactory modelFactory{&itemFactory};
};
