#pragma once

#include "core/effects/Effect.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingAudioSource.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "ui/io/AudioReceiverFactory.h"
#include "ui/io/AudioSourceFactory.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/strip/Effect.h"
#include "ui/strip/EffectFactory.h"
#include "ui/strip/MeterFactory.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

// Real effect slots on a console state whose delay-effect resources the test grants or
// refuses, shown through the real effect factory over the real receiver and source
// factories. The limits outlive the slots, which give their resource back when they die.
class EffectFacadeFixture : public ::testing::Test
{
protected:
    EffectFacadeFixture() { state.limits = &limits; }

    KestruneCore::Effect* coreEffect(quint16 number = 0)
    {
        return new KestruneCore::Effect(number, std::make_unique<RecordingAudioSource>(),
                                        new RecordingAudioReceiver(&coreOwner), &state, &coreOwner);
    }

    UserInterface::Effect* effectFacade(KestruneCore::IEffect* core)
    {
        return effects.createEffect(core, &facadeParent);
    }

    RecordingConsoleLimits limits;
    FakeConsoleState state;
    QObject coreOwner;
    UserInterface::MeterFactory meters;
    UserInterface::SocketStore store;
    UserInterface::SocketFactory sockets{&meters, &store};
    UserInterface::AudioReceiverFactory receivers{&sockets};
    UserInterface::AudioSourceFactory sources{&sockets};
    UserInterface::EffectFactory effects{&receivers, &sources};
    QObject facadeParent;
};
