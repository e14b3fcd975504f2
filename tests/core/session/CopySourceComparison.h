/*
 * Compares two copy sources by reading the same getters on both and reporting each difference as a
 * test failure. expectSameInputChannel builds on expectSameGangableChannel, which builds on
 * expectSameChannel, and the expectSame overloads handle the single blocks. The first argument is
 * the expected side and decides which optional values and socket legs are looked at, so the order
 * of the arguments matters. Blocks reached by pointer pass through samePresence before they are
 * read.
 */
#pragma once

#include "core/console/ICopyableAudioChannel.h"
#include "core/console/ICopyableBusChannel.h"
#include "core/console/ICopyableChannel.h"
#include "core/console/ICopyableChannelBusSend.h"
#include "core/console/ICopyableGangableChannel.h"
#include "core/console/ICopyableInputChannel.h"
#include "core/io/ICopyableAudioReceiver.h"
#include "core/io/ICopyableReceiverSocket.h"
#include "core/io/ICopyableSenderSocketProperties.h"
#include "core/processing/ICopyableDynamicsProcessor.h"
#include "core/processing/ICopyableEqualiser.h"
#include "core/processing/ICopyableEqualiserBand.h"
#include "core/processing/ICopyableInput.h"
#include "core/processing/ICopyableInsert.h"
#include "core/processing/ICopyableKeyedDynamics.h"
#include "core/processing/ICopyableMultiBandDynamics.h"
#include "core/processing/ICopyablePanner.h"
#include "core/processing/ICopyablePassband.h"
#include "core/processing/ICopyableValvora.h"

#include <gtest/gtest.h>

// Checks that two copy sources answer the same values through every copy interface, block
// by block: what a paste from either would transfer is the same.
namespace CopySourceComparison {

using namespace Kestrune::Core;

// Both present or both absent; true when there is something to compare.
template <typename T>
bool samePresence(const T* expected, const T* actual, const char* what)
{
    // If only one side is present, this records a failure and the false result makes the caller
    // skip the block, so a null is not dereferenced. If both are absent, nothing fails and there
    // is nothing to compare.
    EXPECT_EQ(expected != nullptr, actual != nullptr) << what;
    return expected && actual;
}

// The flags saying which properties a socket has are compared first, for all seven, so a property
// found on one side only is reported even though its value is not compared.
inline void expectSame(const ICopyableSenderSocketProperties& e, const ICopyableSenderSocketProperties& a)
{
    EXPECT_EQ(e.hasTrimProperty(), a.hasTrimProperty());
    EXPECT_EQ(e.hasGainProperty(), a.hasGainProperty());
    EXPECT_EQ(e.hasPhantomPowerProperty(), a.hasPhantomPowerProperty());
    EXPECT_EQ(e.hasPadProperty(), a.hasPadProperty());
    EXPECT_EQ(e.hasFrequencyProperty(), a.hasFrequencyProperty());
    EXPECT_EQ(e.hasSampleRateConvertProperty(), a.hasSampleRateConvertProperty());
    EXPECT_EQ(e.hasMicLineInSwitchProperty(), a.hasMicLineInSwitchProperty());
    // A value is read only if the expected socket has the property; without it the getter's answer
    // carries no meaning.
    if (e.hasTrimProperty()) {
        EXPECT_EQ(e.trim(), a.trim());
    }
    if (e.hasGainProperty()) {
        EXPECT_EQ(e.gain(), a.gain());
    }
    if (e.hasPhantomPowerProperty()) {
        EXPECT_EQ(e.phantomPower(), a.phantomPower());
    }
    if (e.hasPadProperty()) {
        EXPECT_EQ(e.padEnabled(), a.padEnabled());
    }
    if (e.hasFrequencyProperty()) {
        EXPECT_EQ(e.frequency(), a.frequency());
    }
    if (e.hasSampleRateConvertProperty()) {
        EXPECT_EQ(e.sampleRateConvert(), a.sampleRateConvert());
    }
    if (e.hasMicLineInSwitchProperty()) {
        EXPECT_EQ(e.socketSwitchedToMic(), a.socketSwitchedToMic());
    }
}

// withProperties: false for a side chain, whose preamp values a preset never keeps.
inline void expectSame(const ICopyableReceiverSocket* e, const ICopyableReceiverSocket* a, bool withProperties)
{
    if (!samePresence(e, a, "receiver socket"))
        return;
    // Compares the senders by identity. Two receivers without a sender both lock to null and count
    // as equal.
    EXPECT_EQ(e->routedSocket().lock(), a->routedSocket().lock());
    // A receiver without a sender may have no properties at all, so the values are compared only
    // when both sides offer some. The route has been checked by then in any case.
    if (withProperties && e->socketProperties() && a->socketProperties()) {
        expectSame(*e->socketProperties(), *a->socketProperties());
    }
}

inline void expectSame(const ICopyablePassband* e, const ICopyablePassband* a)
{
    if (!samePresence(e, a, "passband"))
        return;
    // These are exact comparisons, for frequencies as well, so a value must survive the trip
    // through a preset without rounding.
    EXPECT_EQ(e->highPassFilterEnabled(), a->highPassFilterEnabled());
    EXPECT_EQ(e->lowPassFilterEnabled(), a->lowPassFilterEnabled());
    EXPECT_EQ(e->highPassFilterFrequency(), a->highPassFilterFrequency());
    EXPECT_EQ(e->lowPassFilterFrequency(), a->lowPassFilterFrequency());
}

inline void expectSame(const ICopyableDynamicsProcessor* e, const ICopyableDynamicsProcessor* a)
{
    if (!samePresence(e, a, "dynamics processor"))
        return;
    EXPECT_EQ(e->enabled(), a->enabled());
    EXPECT_EQ(e->gain(), a->gain());
    EXPECT_EQ(e->range(), a->range());
    EXPECT_EQ(e->threshold(), a->threshold());
    EXPECT_EQ(e->knee(), a->knee());
    EXPECT_EQ(e->ratio(), a->ratio());
    EXPECT_EQ(e->attack(), a->attack());
    EXPECT_EQ(e->release(), a->release());
    EXPECT_EQ(e->hold(), a->hold());
    // Not a comparison: the expected side may be listening, but the other must not be, because a
    // preset does not carry that state.
    EXPECT_FALSE(a->listen());
}

inline void expectSame(const ICopyablePanner* e, const ICopyablePanner* a)
{
    if (!samePresence(e, a, "panner"))
        return;
    EXPECT_EQ(e->balance(), a->balance());
    EXPECT_EQ(e->lcrBlend(), a->lcrBlend());
    EXPECT_EQ(e->lrmSendGain(), a->lrmSendGain());
}

inline void expectSame(const ICopyableInsert* e, const ICopyableInsert* a)
{
    if (!samePresence(e, a, "insert"))
        return;
    EXPECT_EQ(e->enabled(), a->enabled());
    EXPECT_EQ(e->sendTrim(), a->sendTrim());
    EXPECT_EQ(e->returnTrim(), a->returnTrim());
}

// The struct holds one pointer per block and any of them may be null. Each block is checked on its
// own, so a difference in one does not hide those in the next.
inline void expectSame(const CopyableAudioChannelBlocks& e, const CopyableAudioChannelBlocks& a)
{
    if (samePresence(e.input, a.input, "input")) {
        EXPECT_EQ(e.input->trim(), a.input->trim());
        EXPECT_EQ(e.input->delay(), a.input->delay());
        EXPECT_EQ(e.input->delayEnabled(), a.input->delayEnabled());
        EXPECT_EQ(e.input->balance(), a.input->balance());
        EXPECT_EQ(e.input->width(), a.input->width());
        EXPECT_EQ(e.input->gainTrackingEnabled(), a.input->gainTrackingEnabled());
        EXPECT_EQ(e.input->polarity(), a.input->polarity());
    }
    if (samePresence(e.valvora, a.valvora, "valvora")) {
        EXPECT_EQ(e.valvora->enabled(), a.valvora->enabled());
        EXPECT_EQ(e.valvora->bias(), a.valvora->bias());
        EXPECT_EQ(e.valvora->drive(), a.valvora->drive());
    }
    expectSame(e.insertA, a.insertA);
    expectSame(e.insertB, a.insertB);
    if (samePresence(e.equaliser, a.equaliser, "equaliser")) {
        EXPECT_EQ(e.equaliser->enabled(), a.equaliser->enabled());
        // Different counts would make the loop ask one side for bands it lacks. ASSERT leaves only
        // this function, so the blocks after the equaliser are then not compared, while the caller
        // carries on.
        ASSERT_EQ(e.equaliser->bandCount(), a.equaliser->bandCount());
        for (quint16 i = 0; i < e.equaliser->bandCount(); ++i) {
            SCOPED_TRACE("band " + std::to_string(i));
            const ICopyableEqualiserBand* eb = e.equaliser->copyableBand(i);
            const ICopyableEqualiserBand* ab = a.equaliser->copyableBand(i);
            // Continues with the next band, since an absent band in the middle says nothing about
            // the later ones.
            if (!samePresence(eb, ab, "band"))
                continue;
            EXPECT_EQ(eb->name(), ab->name());
            EXPECT_EQ(eb->gain(), ab->gain());
            EXPECT_EQ(eb->frequency(), ab->frequency());
            EXPECT_EQ(eb->getQValue(), ab->getQValue());
            EXPECT_EQ(eb->bandType(), ab->bandType());
            EXPECT_EQ(eb->dynamicsEnabled(), ab->dynamicsEnabled());
            EXPECT_EQ(eb->dynamicsMode(), ab->dynamicsMode());
            EXPECT_EQ(eb->dynamicsThreshold(), ab->dynamicsThreshold());
            EXPECT_EQ(eb->dynamicsRatio(), ab->dynamicsRatio());
            EXPECT_EQ(eb->dynamicsAttack(), ab->dynamicsAttack());
            EXPECT_EQ(eb->dynamicsRelease(), ab->dynamicsRelease());
        }
    }
    expectSame(e.passband, a.passband);
    if (samePresence(e.multiBandDynamics, a.multiBandDynamics, "multiband")) {
        EXPECT_EQ(e.multiBandDynamics->enabled(), a.multiBandDynamics->enabled());
        EXPECT_EQ(e.multiBandDynamics->mode(), a.multiBandDynamics->mode());
        expectSame(e.multiBandDynamics->copyablePassband(), a.multiBandDynamics->copyablePassband());
        // Presets written from an input channel hold three processors, so index 3 also checks that
        // both sides give the same answer past the last one.
        for (quint8 i = 0; i < 4; ++i)
            expectSame(e.multiBandDynamics->processor(i), a.multiBandDynamics->processor(i));
    }
    if (samePresence(e.keyedDynamics, a.keyedDynamics, "keyed")) {
        EXPECT_EQ(e.keyedDynamics->enabled(), a.keyedDynamics->enabled());
        EXPECT_EQ(e.keyedDynamics->mode(), a.keyedDynamics->mode());
        EXPECT_EQ(e.keyedDynamics->sideChainEnabled(), a.keyedDynamics->sideChainEnabled());
        expectSame(e.keyedDynamics->copyablePassband(), a.keyedDynamics->copyablePassband());
        expectSame(e.keyedDynamics->copyableProcessor(), a.keyedDynamics->copyableProcessor());
        // The side chain is compared by route alone, as its preamp values would differ between a
        // live channel and its preset.
        expectSame(e.keyedDynamics->copyableSideChain(), a.keyedDynamics->copyableSideChain(), false);
    }
    expectSame(e.panner, a.panner);
}

// The part common to all kinds of channel; control groups, which have no blocks or sends, are
// compared with this alone.
inline void expectSameChannel(const ICopyableChannel& e, const ICopyableChannel& a)
{
    EXPECT_EQ(e.type(), a.type());
    EXPECT_EQ(e.name(), a.name());
    EXPECT_EQ(e.stereoMode(), a.stereoMode());
    EXPECT_EQ(e.faderGain(), a.faderGain());
    EXPECT_EQ(e.muted(), a.muted());
}

// Channel keys, blocks and bus sends of an input or bus channel.
inline void expectSameGangableChannel(const ICopyableChannel& e, const ICopyableChannel& a)
{
    expectSameChannel(e, a);
    // The audio and send interfaces are reached by a cast across the object, which gives null if
    // the source does not implement them.
    const auto* eAudio = dynamic_cast<const ICopyableAudioChannel*>(&e);
    const auto* aAudio = dynamic_cast<const ICopyableAudioChannel*>(&a);
    // Stops here if either cast failed, because both pointers are dereferenced below. Both sources
    // must also answer a blocks struct from copyable(); only the pointers inside it may be null.
    ASSERT_TRUE(eAudio && aAudio);
    EXPECT_EQ(eAudio->eqDynOrder(), aAudio->eqDynOrder());
    expectSame(*eAudio->copyable(), *aAudio->copyable());

    const auto* eSends = dynamic_cast<const ICopyableGangableChannel*>(&e);
    const auto* aSends = dynamic_cast<const ICopyableGangableChannel*>(&a);
    ASSERT_TRUE(eSends && aSends);
    // Sends are matched by index, so the counts have to agree before the loop runs up to the
    // expected one.
    ASSERT_EQ(eSends->busSendCount(), aSends->busSendCount());
    for (unsigned short i = 0; i < eSends->busSendCount(); ++i) {
        SCOPED_TRACE("bus send " + std::to_string(i));
        const ICopyableChannelBusSend* es = eSends->busSend(i);
        const ICopyableChannelBusSend* as = aSends->busSend(i);
        if (!samePresence(es, as, "bus send"))
            continue;
        EXPECT_EQ(es->gain(), as->gain());
        EXPECT_EQ(es->enabled(), as->enabled());
        EXPECT_EQ(es->busSendPosition(), as->busSendPosition());
        EXPECT_EQ(es->busMode(), as->busMode());
        // A send without a pan is fine as long as the other side has none either.
        expectSame(es->copyablePan(), as->copyablePan());
    }
}

inline void expectSameInputChannel(const ICopyableInputChannel& e, const ICopyableInputChannel& a)
{
    // A cast to a reference throws std::bad_cast where a pointer would be null, so both input
    // sources have to be full channels too.
    expectSameGangableChannel(dynamic_cast<const ICopyableChannel&>(e), dynamic_cast<const ICopyableChannel&>(a));
    EXPECT_EQ(e.automixMode(), a.automixMode());
    EXPECT_EQ(e.automixWeight(), a.automixWeight());
    expectSame(e.copyableRecordingInsert(), a.copyableRecordingInsert());
    const ICopyableAudioReceiver* eSockets = e.copyableInputSockets();
    const ICopyableAudioReceiver* aSockets = a.copyableInputSockets();
    if (!samePresence(eSockets, aSockets, "input sockets"))
        return;
    // Only the legs the width uses are kept.
    const ChannelMode mode = dynamic_cast<const ICopyableChannel&>(e).stereoMode();
    expectSame(eSockets->leftCopyableSocket(), aSockets->leftCopyableSocket(), true);
    // Stereo compares left and right, LCR and LRM all three legs, and mono only the left. A live
    // mono channel may still hold a right socket that its preset leaves out.
    if (mode != ChannelMode::Mono)
        expectSame(eSockets->rightCopyableSocket(), aSockets->rightCopyableSocket(), true);
    if (mode == ChannelMode::LCR || mode == ChannelMode::LRM)
        expectSame(eSockets->centerCopyableSocket(), aSockets->centerCopyableSocket(), true);
}

} // namespace CopySourceComparison
