/*
 * Checks the effect slots made by EffectFactory and the rack of eight that EffectListFactory
 * builds from them. For each slot the effect factory asks a receiver factory for the input and a
 * source factory for the output; the recording versions keep every request, so its address,
 * meters, scope and naming object can be inspected. The slot number starts at zero, goes into the
 * address and the socket names, and keeps rising across racks. A slot is announced through
 * effectCreated during the create call, so listeners have to be connected beforehand.
 */
#include "core/console/IStereoMeter.h"
#include "core/console/ConsoleSettings.h"
#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/io/EffectInternalSocketInfo.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingScopeManager.h"

#include <QSignalSpy>

using namespace KestruneCore;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;

namespace {

// The list factory works through effectFactory, so a rack and a single createEffect() call draw on
// the same numbering. Each member is used by the one declared after it, which fixes their order.
class EffectFactoryTest : public ProcessingFixture
{
protected:
    std::shared_ptr<RecordingScopeManager> scopeManager = std::make_shared<RecordingScopeManager>();
    EffectFactory effectFactory{&receiverFactory, sourceFactory, meterFactory, scopeManager};
    EffectListFactory listFactory{&effectFactory, std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr)};
};

TEST_F(EffectFactoryTest, RackHasOneSlotPerEffectNumberedFromZero)
{
    QSignalSpy created(&effectFactory, &IEffectFactory::effectCreated);

    const std::vector<IEffect*> effects = listFactory.createEffects(&state, &owner);

    ASSERT_EQ(effects.size(), 8u);
    ASSERT_EQ(created.count(), 8);
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(effects[n]->effectNumber(), n);
        EXPECT_EQ(effects[n]->type(), EffectType::None);
        EXPECT_EQ(effects[n]->parent(), &owner);
        EXPECT_EQ(effects[n]->consoleState(), &state);
        // Emission n carries slot n, so listeners hear of the slots in rack order.
        EXPECT_EQ(created.at(n).at(0).value<IEffect*>(), effects[n]);
        // Input and output use the same address: slot 3 asks both factories for /fx/3.
        EXPECT_EQ(receiverFactory.requests[n].address.address(), QStringLiteral("/fx/%1").arg(n));
        EXPECT_EQ(sourceFactory->requests[n].address.address(), QStringLiteral("/fx/%1").arg(n));
    }

    // The numbers live in the effect factory: a second rack continues after the first.
    const std::vector<IEffect*> more = listFactory.createEffects(&state, &owner);
    ASSERT_EQ(more.size(), 8u);
    EXPECT_EQ(more.front()->effectNumber(), 8);
    // The second rack takes the numbers 8 to 15.
    EXPECT_EQ(more.back()->effectNumber(), 15);
}

TEST_F(EffectFactoryTest, SlotInputIsMeteredAndItsOutputIsNot)
{
    IEffect* effect = effectFactory.createEffect(&state, &owner);

    ASSERT_EQ(receiverFactory.requests.size(), 1);
    const RecordingAudioReceiverFactory::Request& input = receiverFactory.requests.first();
    // The slot asks for a two-channel receiver, without a centre, which is why two meters are
    // expected below.
    EXPECT_FALSE(input.lcr);
    EXPECT_EQ(input.type, InternalSocketType::Effect);
    EXPECT_EQ(input.scope, DataLoadScope::Recalled);
    EXPECT_EQ(input.parent, &owner);
    EXPECT_EQ(effect->audioReceiver(), input.receiver);
    // The stereo meter at the slot's address, as the engine reports it.
    ASSERT_EQ(input.meters.size(), 2);
    // Order counts: the left meter comes first, then the right one.
    EXPECT_EQ(input.meters[0], registeredMeter("/fx/0/leftmeter"));
    EXPECT_EQ(input.meters[1], registeredMeter("/fx/0/rightmeter"));
    EXPECT_NE(input.meters[0], input.meters[1]);

    ASSERT_EQ(sourceFactory->requests.size(), 1);
    const RecordingAudioSourceFactory::Request& output = sourceFactory->requests.first();
    EXPECT_FALSE(output.lcr);
    EXPECT_EQ(output.type, InternalSocketType::Effect);
    EXPECT_EQ(output.scope, DataLoadScope::Recalled);
    EXPECT_EQ(effect->audioSource(), output.source);
    // Shared pointers compare by address, so this holds only because the meter factory returns the
    // same disabled meter on every call. Both output channels share it.
    const std::shared_ptr<IMeter> disabled = meterFactory->createDisabledMeter();
    EXPECT_EQ(output.meters, (QList<std::shared_ptr<IMeter>>{disabled, disabled}));

    // Input and output share one socket-name object, a sibling of the slot.
    EXPECT_EQ(input.socketInfo, output.socketInfo);
    // The comparison above would also pass for two null pointers, so the object has to be checked
    // by itself.
    ASSERT_NE(input.socketInfo, nullptr);
    EXPECT_EQ(input.socketInfo->parent(), &owner);
}

TEST_F(EffectFactoryTest, SocketNamesKnowTheirSlotBeforeItIsAnnounced)
{
    QStringList namesAtCreation;
    // The lambda runs inside createEffect(), at the moment of the announcement. Reading the name
    // later would not show whether the naming object had its slot number in time.
    QObject::connect(&effectFactory, &IEffectFactory::effectCreated, [&](IEffect*) {
        namesAtCreation << receiverFactory.requests.last().socketInfo->name(InternalSocketType::Effect);
    });

    effectFactory.createEffect(&state, &owner);
    effectFactory.createEffect(&state, &owner);

    // Slots count from zero but names count from one, so slot 0 reads "No Effect 1".
    EXPECT_EQ(namesAtCreation, (QStringList{"No Effect 1", "No Effect 2"}));
}

// The sockets of a slot ask its socket-name object every time, so they follow the type.
TEST_F(EffectFactoryTest, SlotSocketsAreNamedAfterTheEffectType)
{
    IEffect* effect = effectFactory.createEffect(&state, &owner);
    // The sockets are fetched before the type changes. The new names are later read from these
    // same objects, which shows that changing the type does not need new sockets.
    const std::shared_ptr<ISenderSocket> outputLeft = effect->audioSource()->leftSocket().lock();
    const std::shared_ptr<ISenderSocket> outputRight = effect->audioSource()->rightSocket().lock();
    const std::shared_ptr<IReceiverSocket> inputRight = effect->audioReceiver()->rightSocket().lock();
    ASSERT_TRUE(outputLeft && outputRight && inputRight);
    // The socket factories relay this to each socket.
    QSignalSpy renamed(receiverFactory.requests.first().socketInfo, &IInternalSocketInfo::nameChanged);

    // From here the naming object answers with the new type: the short name "Stereo Del" and slot
    // number 0 + 1.
    ASSERT_TRUE(effect->initEffect(EffectType::Delay_StereoDelay));

    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(outputLeft->name(), "Stereo Del 1");
    EXPECT_EQ(inputRight->name(), "Stereo Del 1");
    // Left and right have consecutive hardware ids. The right input and the right output of a slot
    // share one id, 30101 here.
    EXPECT_EQ(outputLeft->socketHardwareId(), 30100u);
    EXPECT_EQ(outputRight->socketHardwareId(), 30101u);
    EXPECT_EQ(inputRight->socketHardwareId(), 30101u);
    EXPECT_EQ(outputLeft->socketNumber(), 1);
    EXPECT_EQ(outputLeft->socketEngineType(), EMS::ConsoleMessage::EffectMessage);
}

// The address function is static and needs no factory. The number is written without padding, so 3
// gives /fx/3 and 12 gives /fx/12.
TEST(EffectFactoryAddress, SlotAddressIsFxAndTheNumber)
{
    EXPECT_EQ(EffectFactory::createEffectAddress(0).address(), "/fx/0");
    EXPECT_EQ(EffectFactory::createEffectAddress(3).address(), "/fx/3");
    EXPECT_EQ(EffectFactory::createEffectAddress(12).address(), "/fx/12");
}

TEST(EffectListFactoryCast, AnswersItsInterfaceByName)
{
    // Null collaborators are enough, because the casts create no effects.
    EffectListFactory factory(nullptr, nullptr);
    // qt_metacast() returns an untyped pointer, so the answer for the interface name must already
    // point at that base part of the object. With several bases this can differ from the object's
    // own address, hence the static_cast on the expected side.
    EXPECT_EQ(factory.qt_metacast("IEffectListFactory"), static_cast<IEffectListFactory*>(&factory));
    EXPECT_EQ(factory.qt_metacast("KestruneCore::EffectListFactory"), &factory);
}

} // namespace
