/*
 * Builds core equaliser and dynamics blocks with the core's own factories and prepares the
 * interface factories that wrap them, so a test can write through a facade and read the core
 * object behind it, or the reverse. The factories form two parallel chains, from bands and
 * processors up to whole blocks, joined by the addresses of members declared earlier. The blocks
 * are handed the inherited state and owner, so a test keeps plain pointers and does not delete
 * them.
 */
#pragma once

#include "core/console/ConsoleSettings.h"
#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "tests/support/ScriptedMultiBandDynamics.h"
#include "tests/ui/strip/StripFacadeFixture.h"
#include "ui/strip/DynamicsFactory.h"
#include "ui/strip/DynamicsProcessorFactory.h"
#include "ui/strip/EqualiserBandFactory.h"
#include "ui/strip/EqualiserBandsFactory.h"
#include "ui/strip/EqualiserFactory.h"

// The real equaliser and dynamics blocks of channel 3 and the interface's real factories
// over them.
class EqualiserDynamicsFixture : public StripFacadeFixture
{
protected:
    // The blocks give their resources back when the owner deletes them, after the limits.
    ~EqualiserDynamicsFixture() override { state.limits = nullptr; }

    // Makes a new block at every call, so a test calls it once and keeps the pointer; a second
    // call would not return the same equaliser.
    KestruneCore::IEqualiser* coreEqualiser()
    {
        // The builder is a local that ends with this call, so the block has to take its addresses
        // from it while it is being created.
        KestruneCore::EqualiserOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), nullptr);
        return coreEqualisers.createEqualiser(&builder, &state, 3, KestruneCore::ChannelType::Input, nullptr, &owner);
    }

    KestruneCore::IKeyedDynamics* coreKeyedDynamics()
    {
        KestruneCore::DynamicsOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), nullptr);
        return coreDynamics.createKeyedDynamics(&state, 3, KestruneCore::ChannelType::Input, &builder, nullptr, &owner);
    }

    KestruneCore::IMultiBandDynamics* coreMultiDynamics()
    {
        KestruneCore::DynamicsOscAddressBuilder builder(3, Common::OscAddress("/channel/3"), nullptr);
        return coreDynamics.createMultiBandDynamics(&state, 3, KestruneCore::ChannelType::Input, &builder, &owner);
    }

    // A multiband block that can report the modes the core never stores.
    ScriptedMultiBandDynamics* scriptedMultiDynamics()
    {
        // Channel 4 keeps this block's addresses apart from those of the blocks above, which sit
        // under channel 3.
        KestruneCore::DynamicsOscAddressBuilder builder(4, Common::OscAddress("/channel/4"), nullptr);
        return ScriptedMultiBandDynamics::create(&state, &coreProcessors, &corePassbands,
                                                 meterFactory->createStereoMeter(builder.build()), &builder, &owner);
    }

    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    // Members are built in the order they are declared. The settings pointer must be filled before
    // the band list factory receives it, and every factory stands below the ones whose addresses
    // it takes.
    KestruneCore::EqualiserBandFactory coreBands{meterFactory};
    KestruneCore::EqualiserBandsFactory coreBandLists{settings, &coreBands};
    Kestrune::Core::EqualiserFactory coreEqualisers{&coreBandLists, &corePassbands, meterFactory, sourceFactory};
    KestruneCore::DynamicsProcessorFactory coreProcessors{meterFactory};
    KestruneCore::DynamicsFactory coreDynamics{&coreProcessors, &corePassbands, meterFactory, localSocketFactory};

    UserInterface::EqualiserBandFactory bandFacades{&meters};
    UserInterface::EqualiserBandsFactory bandListFacades{&bandFacades};
    UserInterface::EqualiserFactory equalisers{&passbands, &bandListFacades, &sources};
    UserInterface::DynamicsProcessorFactory processors{&meters};
    UserInterface::DynamicsFactory dynamics{&processors, &passbands, &sockets, &meters};
};
