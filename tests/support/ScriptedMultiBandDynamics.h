/*
 * Builds a multiband dynamics block from factory-made parts and lets a test replace the value its
 * mode() returns. create() is the way in, since the constructor is private: it makes three band
 * processors and a crossover, hands them to the base class and then applies the defaults. From
 * then on mode() answers from the base until scriptMode() stores an override, which changes only
 * what is reported and announced, not the base's own mode.
 */
#pragma once

#include "core/console/IDynamicsOscAddressBuilder.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IControllableDynamicsProcessor.h"
#include "core/processing/IDynamicsProcessorFactory.h"
#include "core/processing/IPassbandFactory.h"
#include "core/processing/MultiBandDynamics.h"
#include "core/processing/DynamicsType.h"
#include "core/processing/PassbandType.h"

#include <optional>

// A real multiband block whose reported mode a test can script, for the modes the core
// itself never stores (the de-esser, values beyond the table). Writes still reach the
// real block; a scripted mode hides what it stores until cleared.
class ScriptedMultiBandDynamics : public KestruneCore::MultiBandDynamics
{
public:
    static ScriptedMultiBandDynamics* create(KestruneCore::IConsoleState* state,
                                             KestruneCore::IDynamicsProcessorFactory* processors,
                                             KestruneCore::IPassbandFactory* passbands,
                                             std::shared_ptr<KestruneCore::IStereoMeter> inputMeter,
                                             KestruneCore::IDynamicsOscAddressBuilder* builder, QObject* parent)
    {
        using namespace KestruneCore;
        // One channel id, taken from the address builder, serves the bands, the crossover and the
        // block itself, so they all belong to the same input.
        const quint16 channel = builder->engineChannelId();
        // The bands share everything but their address builder, so that is the one argument.
        // Capturing by reference is enough because the lambda is used only inside create().
        auto processor = [&](IDynamicsProcessorOscAddressBuilder* address) {
            return processors->createDynamicsProcessor(state, address, channel, ChannelType::Input,
                                                       DynamicsType::MultiBand, parent);
        };
        IControllableDynamicsProcessor* first = processor(builder->firstMultiBandAddressBuilder());
        IControllableDynamicsProcessor* second = processor(builder->secondMultiBandAddressBuilder());
        IControllableDynamicsProcessor* third = processor(builder->thirdMultiBandAddressBuilder());
        IPassband* crossover = passbands->createPassband(state, PassbandType::Crossover, channel, ChannelType::Input,
                                                         builder->multiBandPassbandAddressBuilder(), parent);
        auto* dynamics = new ScriptedMultiBandDynamics(state, channel, builder->build(), first, second, third,
                                                       crossover, std::move(inputMeter), parent);
        // Runs on the finished object while m_scripted is still empty, so a mode() read along the
        // way gets the base's value.
        dynamics->setDefaults();
        return dynamics;
    }

    // Reports this mode from now on and announces it as the core does.
    void scriptMode(int mode)
    {
        // The cast does no range check, so an int without an enumerator is stored as it is and
        // mode() hands it back.
        m_scripted = static_cast<KestruneCore::MultiBandDynamicsMode>(mode);
        // Emitted after the store, so a directly connected slot that calls mode() already sees the
        // new value. Scripting the same mode twice emits twice.
        emit modeChanged(*m_scripted);
    }

    KestruneCore::MultiBandDynamicsMode mode() const override
    {
        return m_scripted ? *m_scripted : MultiBandDynamics::mode();
    }

private:
    ScriptedMultiBandDynamics(KestruneCore::IConsoleState* state, quint16 channel, const Common::OscAddress& address,
                              KestruneCore::IControllableDynamicsProcessor* first,
                              KestruneCore::IControllableDynamicsProcessor* second,
                              KestruneCore::IControllableDynamicsProcessor* third, KestruneCore::IPassband* crossover,
                              std::shared_ptr<KestruneCore::IStereoMeter> inputMeter, QObject* parent)
        : MultiBandDynamics(state, channel, channel, KestruneCore::ChannelType::Input, address, first, second, third,
                            crossover, std::move(inputMeter), parent)
    {
    }

    // Being empty means that nothing is scripted, which keeps that case apart from a scripted mode
    // whose value is 0.
    std::optional<KestruneCore::MultiBandDynamicsMode> m_scripted;
};
