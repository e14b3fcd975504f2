/*
 * Binds an EffectInternalSocketInfo to a fake effect slot through setEffect and checks what it
 * derives from that slot: ids and numbers from the slot number, the name from the effect type and
 * the slot number together. The slot's nameChanged signal is relayed by the info, so the tests
 * also follow that relay when the info is bound to another slot, unbound with null, or outlives
 * its slot.
 */
#include "core/io/EffectInternalSocketInfo.h"
#include "tests/support/FakeEffect.h"
#include "tests/support/RecordingScopeManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;
using KestruneCore::EffectInternalSocketInfo;
using KestruneCore::EffectType;

namespace {

// A slot of the test's number whose type changes announce the name as a slot's do.
class NumberedEffect : public FakeEffect
{
public:
    NumberedEffect(quint16 number, EffectType type)
        : FakeEffect(type)
        , m_number(number)
    {
    }
    quint16 effectNumber() const override { return m_number; }
    // The signal follows the base class call, so a listener that asks for the name already sees
    // the new type. It is sent only if the base reports a change.
    bool internalSetType(const EffectType& type, bool applyDefaults) override
    {
        const bool changed = FakeEffect::internalSetType(type, applyDefaults);
        if (changed)
            emit nameChanged();
        return changed;
    }

private:
    quint16 m_number;
};

// Without a slot the ids and numbers are 0 and the name is empty, but the engine type is still
// given and snapshot routing is still allowed. The data loading query hands the decision to the
// callback, and the flag proves that it ran.
TEST(EffectInternalSocketInfoTest, UnboundInfoAnswersNothing)
{
    EffectInternalSocketInfo info(std::make_shared<RecordingScopeManager>());
    bool fallbackAsked = false;

    EXPECT_EQ(info.socketHardwareId(InternalSocketType::Effect, SocketMode::Left), 0);
    EXPECT_EQ(info.socketEngineId(), 0);
    EXPECT_EQ(info.socketNumber(), 0);
    EXPECT_TRUE(info.name(InternalSocketType::Effect).isEmpty());
    EXPECT_EQ(info.socketEngineType(InternalSocketType::Effect), ConsoleMessage::EffectMessage);
    EXPECT_TRUE(info.routingIsAllowedOnSnapshotLoad(InternalSocketType::Effect, 7));
    EXPECT_FALSE(info.dataloadingIsEnabledFor(InternalSocketType::Effect, 7, [&] {
        fallbackAsked = true;
        return false;
    }));
    EXPECT_TRUE(fallbackAsked);
}

// The hardware id is 30100 plus twice the slot number, plus one for Right; the other modes use the
// even id. Slot 7 on the right gives 30100 + 14 + 1 = 30115. The name ends in the slot number plus
// one, added after the cut.
TEST(EffectInternalSocketInfoTest, SlotNumberGivesIdsAndTheTypeGivesTheName)
{
    struct Case
    {
        quint16 number;
        EffectType type;
        SocketMode mode;
        quint16 hardwareId;
        QString name;
    };
    const Case cases[] = {
        // Names longer than ten characters are cut.
        {0, EffectType::Reverb_PercussionPlate, SocketMode::Left, 30100, "Percussion 1"},
        {0, EffectType::Reverb_PercussionPlate, SocketMode::Mono, 30100, "Percussion 1"},
        {0, EffectType::Reverb_PercussionPlate, SocketMode::Right, 30101, "Percussion 1"},
        {7, EffectType::Flanger, SocketMode::Right, 30115, "Flanger 8"},
        {3, EffectType::None, SocketMode::Center, 30106, "No Effect 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardwareId);
        NumberedEffect effect(c.number, c.type);
        EffectInternalSocketInfo info(std::make_shared<RecordingScopeManager>());
        info.setEffect(&effect);
        EXPECT_EQ(info.socketHardwareId(InternalSocketType::Effect, c.mode), c.hardwareId);
        // The role does not matter.
        EXPECT_EQ(info.socketHardwareId(InternalSocketType::GraphicEq, c.mode), c.hardwareId);
        EXPECT_EQ(info.name(InternalSocketType::Effect), c.name);
        EXPECT_EQ(info.socketEngineId(), c.number);
        EXPECT_EQ(info.socketNumber(), c.number + 1);
    }
}

// Binding another slot does not itself announce a new name, but it must disconnect the old slot.
// Otherwise the change to the first slot would raise the count from 1 to 2 too early.
TEST(EffectInternalSocketInfoTest, TypeChangeRenamesOnceAndRebindingMovesTheRelay)
{
    NumberedEffect first(0, EffectType::None);
    NumberedEffect second(1, EffectType::None);
    EffectInternalSocketInfo info(std::make_shared<RecordingScopeManager>());
    QSignalSpy renamed(&info, &KestruneCore::IInternalSocketInfo::nameChanged);

    info.setEffect(&first);
    first.setType(EffectType::Delay_StereoDelay);
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(info.name(InternalSocketType::Effect), "Stereo Del 1");

    info.setEffect(&second);
    first.setType(EffectType::Phaser);
    EXPECT_EQ(renamed.count(), 1);
    second.setType(EffectType::Phaser);
    EXPECT_EQ(renamed.count(), 2);
    EXPECT_EQ(info.name(InternalSocketType::Effect), "Phaser 2");

    info.setEffect(nullptr);
    second.setType(EffectType::Enhancer);
    EXPECT_EQ(renamed.count(), 2);
    EXPECT_EQ(info.socketNumber(), 0);
}

// The inner scope destroys the slot while the info lives on. The info must forget its pointer by
// then, or the calls below would read a dead object.
TEST(EffectInternalSocketInfoTest, DestroyedSlotLeavesTheInfoUnbound)
{
    EffectInternalSocketInfo info(std::make_shared<RecordingScopeManager>());
    {
        NumberedEffect effect(2, EffectType::Flanger);
        info.setEffect(&effect);
    }
    EXPECT_EQ(info.socketHardwareId(InternalSocketType::Effect, SocketMode::Left), 0);
    EXPECT_TRUE(info.name(InternalSocketType::Effect).isEmpty());
}

} // namespace
