/*
 * Gives strip tests a core block of each kind and the interface factories that wrap such blocks. A
 * test calls one of the core methods, then passes the result to the matching interface factory,
 * usually with facadeParent as parent. The core methods share the console state of the base
 * fixture and hand their blocks its owner object. Nothing is cached, so a second call creates a
 * second block for the same channel.
 */
#pragma once

#include "core/console/InputOscAddressBuilder.h"
#include "core/console/InsertOscAddressBuilder.h"
#include "core/console/OscAddressBuilder.h"
#include "core/console/OutputOscAddressBuilder.h"
#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/processing/InputFactory.h"
#include "core/processing/InsertFactory.h"
#include "core/processing/OutputFactory.h"
#include "core/processing/PannerFactory.h"
#include "core/processing/PassbandFactory.h"
#include "core/processing/ValvoraFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "ui/io/AudioReceiverFactory.h"
#include "ui/io/AudioSourceFactory.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/strip/InputFactory.h"
#include "ui/strip/InsertFactory.h"
#include "ui/strip/MeterFactory.h"
#include "ui/strip/OutputFactory.h"
#include "ui/strip/PanFactory.h"
#include "ui/strip/PassbandFactory.h"
#include "ui/strip/ValvoraFactory.h"

// Real core blocks of channel 3 (with real core meters and real internal sockets) and the
// interface's real factories over them.
class StripFacadeFixture : public ProcessingFixture
{
protected:
    // The limits belong to this class and the state to the base, so they can be joined only here,
    // once both exist. It has to happen before a block is created from the state.
    StripFacadeFixture() { state.limits = &limits; }

    KestruneCore::IOutput* coreOutput()
    {
        // The address builder is a local and ends when the method returns, so only the creation
        // itself can use it. The same holds for the builders in the methods below.
        KestruneCore::OutputOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), nullptr);
        return coreOutputs.createOutput(&state, &builder, 3, KestruneCore::ChannelType::Input, nullptr, &owner);
    }

    Kestrune::Core::IPanner* corePanner()
    {
        KestruneCore::OscAddressBuilder builder(3, Common::OscAddress("/channel/3"), QStringLiteral("pan"), nullptr);
        return corePanners.createPanner(&builder, &state, 3, 3, KestruneCore::ChannelType::Input,
                                        Kestrune::Core::PanType::Channel, &owner);
    }

    KestruneCore::IPassband* corePassband()
    {
        KestruneCore::EqualiserOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), nullptr);
        // The passband takes an address builder that the equaliser's builder creates, not a
        // pointer to the local one.
        return corePassbands.createPassband(&state, KestruneCore::PassbandType::ChannelFilters, 3,
                                            KestruneCore::ChannelType::Input, builder.createPassbandAddressBuilder(),
                                            &owner);
    }

    KestruneCore::IInput* coreInput()
    {
        KestruneCore::InputOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), nullptr);
        return coreInputs.createInput(3, KestruneCore::ChannelType::Input, &state, &builder, &owner);
    }

    KestruneCore::IValvora* coreValvora()
    {
        KestruneCore::OscAddressBuilder builder(3, Common::OscAddress("/channel/3"), QStringLiteral("valvora"),
                                                nullptr);
        return coreValvoras.createValvora(&state, &builder, 3, KestruneCore::ChannelType::Input, &owner);
    }

    KestruneCore::IInsert* coreInsert()
    {
        KestruneCore::InsertOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), 0, nullptr);
        return coreInserts.createInsert(&state, &builder, 3, KestruneCore::ChannelType::Input, nullptr, &owner);
    }

    RecordingConsoleLimits limits;
    // The core factories are built from the base fixture's meter, source and receiver factories,
    // which are constructed before these members.
    KestruneCore::OutputFactory coreOutputs{sourceFactory, meterFactory};
    Kestrune::Core::PannerFactory corePanners;
    KestruneCore::PassbandFactory corePassbands;
    KestruneCore::InputFactory coreInputs{meterFactory};
    KestruneCore::ValvoraFactory coreValvoras{meterFactory};
    KestruneCore::InsertFactory coreInserts{&receiverFactory, sourceFactory, meterFactory};

    // Facades are made with this parent, as the channel factory makes them with the core
    // channel.
    QObject facadeParent;
    // The interface factories take pointers to those declared above them, so the order matters:
    // meters and store come before sockets, sockets before receivers and sources, and those before
    // the strip factories. Moving one up would hand out the address of an object not yet
    // constructed. These meters are the interface's, apart from the core meterFactory used above.
    UserInterface::MeterFactory meters;
    UserInterface::SocketStore store;
    UserInterface::SocketFactory sockets{&meters, &store};
    UserInterface::AudioReceiverFactory receivers{&sockets};
    UserInterface::AudioSourceFactory sources{&sockets};
    UserInterface::PanFactory pans;
    UserInterface::PassbandFactory passbands;
    UserInterface::OutputFactory outputs{&pans, &sources, &meters};
    UserInterface::InputFactory inputs{&receivers, &meters};
    UserInterface::ValvoraFactory valvoras{&meters};
    UserInterface::InsertFactory inserts{&receivers, &sources};
};
