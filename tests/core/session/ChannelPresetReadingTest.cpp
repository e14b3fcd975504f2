/*
 * Checks how channel presets stored as JSON are read back: which documents yield a channel, what
 * each getter gives for a missing, mistyped or unknown value, and how stored references find live
 * objects again. A whole document goes through a kind's deserialize, which looks for that kind's
 * object; many tests skip this step and build a serializer straight from the inner object. Nested
 * blocks, sends and bands are then asked of the serializer, which hands out pointers. Control
 * group members are looked up through a resolver and socket routes through a SocketRegistry, so
 * both must be filled before the lookup is made. Where a value is refused, a LogCapture counts the
 * warnings raised while it is alive.
 */
#include "core/console/ICopyableChannelBusSend.h"
#include "core/console/IControlGroupMember.h"
#include "core/io/ICopyableAudioReceiver.h"
#include "core/processing/ICopyableDynamicsProcessor.h"
#include "core/processing/ICopyableEqualiser.h"
#include "core/processing/ICopyableEqualiserBand.h"
#include "core/processing/ICopyableInput.h"
#include "core/processing/ICopyableInsert.h"
#include "core/processing/ICopyablePanner.h"
#include "core/processing/ICopyablePassband.h"
#include "core/io/SocketRegistry.h"
#include "core/session/BusChannelSerializer.h"
#include "core/session/ControlGroupSerializer.h"
#include "core/session/InputChannelSerializer.h"
#include "core/session/KeyedDynamicsSerializer.h"
#include "core/session/MultiBandDynamicsSerializer.h"
#include "core/session/ReceiverSocketSerializer.h"
#include "core/session/ValvoraSerializer.h"
#include "tests/core/session/PresetTestData.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSockets.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Kestrune::Core;
using KestruneCore::BusMode;
using KestruneCore::ChannelType;

namespace {

using PresetTestData::document;
using PresetTestData::object;

// A channel a stored member can name.
class Member : public IControlGroupMember
{
public:
    // Identified by type and number alone, the two things a stored member holds to name its
    // channel. Joining and leaving a group do nothing here, as these tests only compare the
    // pointers that the lookup returns.
    Member(ChannelType type, unsigned short number) : m_type(type), m_number(number) {}
    unsigned short channelNumber() const override { return m_number; }
    ChannelType channelType() const override { return m_type; }
    void addToControlGroup(KestruneCore::IControlGroupChannel*) override {}
    void removeFromControlGroup(KestruneCore::IControlGroupChannel*) override {}

private:
    ChannelType m_type;
    unsigned short m_number;
};

} // namespace

// Each document is offered to all three kinds, so a row shows both which kind accepts it and that
// the other two refuse it. The key alone is not enough: it must hold an object, and the root must
// be an object too. An empty object is enough for the input and the control group.
TEST(ChannelPresetReadingTest, OnlyADocumentHoldingItsKindsChannelObjectGivesASerializer)
{
    const auto registry = std::make_shared<SocketRegistry>();
    FakeMemberResolver resolver;
    // The results come in the order input, bus, control group, which is also the order of each
    // row's `found`.
    const auto readAll = [&](const QJsonDocument& preset) {
        return std::vector<bool>{InputChannelSerializer::deserialize(preset, registry) != nullptr,
                                 BusChannelSerializer::deserialize(preset, registry) != nullptr,
                                 ControlGroupSerializer::deserialize(preset, &resolver) != nullptr};
    };
    const struct
    {
        const char* json;
        std::vector<bool> found;
    } cases[] = {
        {R"([{"inputChannel": {}}])", {false, false, false}},
        {R"({"outputChannel": {}})", {false, false, false}},
        {R"({"inputChannel": 1, "busChannel": [], "controlGroupChannel": "x"})", {false, false, false}},
        {R"({"inputChannel": null})", {false, false, false}},
        {R"({"inputChannel": {}})", {true, false, false}},
        {R"({"busChannel": {"busMode": 1}})", {false, true, false}},
        {R"({"controlGroupChannel": {}})", {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        // The log is created afresh for each row, so the count after this covers these three calls
        // only. For {"inputChannel": {}} two kinds find nothing, which makes two warnings.
        EXPECT_EQ(readAll(document(c.json)), c.found);
        // Each kind that is missing says so.
        const auto misses = std::count(c.found.begin(), c.found.end(), false);
        EXPECT_EQ(log.messages(QtWarningMsg).size(), misses);
    }
    // A null document, as a failed parse gives, is refused in the same way as one with the wrong
    // keys.
    EXPECT_FALSE(InputChannelSerializer::deserialize(QJsonDocument(), registry));

    LogCapture log;
    InputChannelSerializer::deserialize(document(R"({"busChannel": {}})"), registry);
    EXPECT_TRUE(log.contains(QtWarningMsg, "ChannelSerializer: the preset holds no \"inputChannel\" object"));
}

// The stored busMode decides both the mode and the channel type: 0 and 1 are both of type Bus, 2
// is a Master and 3 a Matrix. A missing mode and the string "2" both read as 0, so they end as an
// Aux of type Bus rather than as a Master.
TEST(ChannelPresetReadingTest, ChannelTypeAndScopeComeFromTheKindAndItsStoredMode)
{
    const auto registry = std::make_shared<SocketRegistry>();
    const struct
    {
        const char* json;
        ChannelType type;
        BusMode mode;
    } buses[] = {
        {R"({"busChannel": {"busMode": 0}})", ChannelType::Bus, BusMode::Aux},
        {R"({"busChannel": {"busMode": 1}})", ChannelType::Bus, BusMode::Group},
        {R"({"busChannel": {"busMode": 2}})", ChannelType::Master, BusMode::Master},
        {R"({"busChannel": {"busMode": 3}})", ChannelType::Matrix, BusMode::Matrix},
        {R"({"busChannel": {}})", ChannelType::Bus, BusMode::Aux},
        {R"({"busChannel": {"busMode": "2"}})", ChannelType::Bus, BusMode::Aux},
    };
    for (const auto& c : buses) {
        SCOPED_TRACE(c.json);
        const auto bus = BusChannelSerializer::deserialize(document(c.json), registry);
        ASSERT_TRUE(bus);
        EXPECT_EQ(bus->type(), c.type);
        EXPECT_EQ(bus->busMode(), c.mode);
        // The scope is compared with the one made directly from the expected mode, so this checks
        // that the serializer passes on the mode it has read, not what each mode's scope ought to
        // contain.
        const ChannelCopyScope expected = ChannelCopyScope::ForBusChannel(c.mode);
        const ChannelCopyScope scope = bus->scope();
        EXPECT_EQ(scope.stereo(), expected.stereo());
        EXPECT_EQ(scope.busMode(), expected.busMode());
        EXPECT_EQ(scope.busSends().enabled(), expected.busSends().enabled());
    }

    const auto input = InputChannelSerializer::deserialize(document(R"({"inputChannel": {}})"), registry);
    EXPECT_EQ(input->type(), ChannelType::Input);
    EXPECT_TRUE(input->scope().amm());
    EXPECT_FALSE(input->scope().input().inputTracking());

    FakeMemberResolver resolver;
    for (int mode : {0, 1}) {
        // Built from values rather than parsed from text, because the mode comes from the loop.
        const QJsonDocument preset(QJsonObject{{"controlGroupChannel", QJsonObject{{"mode", mode}}}});
        const auto group = ControlGroupSerializer::deserialize(preset, &resolver);
        EXPECT_EQ(group->type(), ChannelType::ControlGroup);
        EXPECT_EQ(int(group->controlMode()), mode);
        // Only a control group, not a mute group, carries its fader.
        EXPECT_EQ(group->scope().gain(), mode == 0);
        EXPECT_TRUE(group->scope().controlGroupMembers());
    }
}

TEST(ChannelPresetReadingTest, AValueOfTheWrongTypeReadsAsItsEmptyValue)
{
    const struct
    {
        const char* json;
        bool enabled;
        int bias;
        float drive;
    } valvoras[] = {
        {R"({"enabled": true, "bias": 3, "drive": 4.5})", true, 3, 4.5f},
        {R"({"enabled": 1, "bias": 2.5, "drive": "4.5"})", false, 0, 0.0f},
        {R"({"enabled": "true", "bias": "x", "drive": null})", false, 0, 0.0f},
        {R"({"enabled": null, "bias": null, "drive": true})", false, 0, 0.0f},
        {R"({"bias": true, "drive": [1]})", false, 0, 0.0f},
        {R"({"bias": {}})", false, 0, 0.0f},
        {R"({"bias": -4.0})", false, -4, 0.0f},
    };
    for (const auto& c : valvoras) {
        SCOPED_TRACE(c.json);
        const ValvoraSerializer valvora(object(c.json));
        EXPECT_EQ(valvora.enabled(), c.enabled);
        EXPECT_EQ(valvora.bias(), c.bias);
        EXPECT_EQ(valvora.drive(), c.drive);
    }

    // The same rule holds for the channel's own settings. An eqDynOrder of 1.5 is not rounded to a
    // neighbouring order but reads as 0, the equaliser first.
    const auto registry = std::make_shared<SocketRegistry>();
    const auto channel = InputChannelSerializer::deserialize(
        document(R"({"inputChannel": {"name": 7, "gain": "0", "mute": 1, "eqDynOrder": 1.5}})"), registry);
    EXPECT_EQ(channel->name(), QString());
    EXPECT_EQ(channel->faderGain(), 0.0f);
    EXPECT_FALSE(channel->muted());
    EXPECT_EQ(channel->eqDynOrder(), EqDynamicsOrder::EqualiserFirst);
    // get returns the stored value untouched, so the number 7 is still there although name() reads
    // it as an empty string.
    EXPECT_EQ(channel->get("name"), QJsonValue(7));

    // A missing keyed mode is a gate; one that is present but not a whole number reads 0. The
    // multiband mode has no such exception.
    const struct
    {
        const char* json;
        KestruneCore::KeyedDynamicsMode keyed;
        KestruneCore::MultiBandDynamicsMode multiband;
    } modes[] = {
        {R"({})", KestruneCore::KeyedDynamicsMode::Gate, KestruneCore::MultiBandDynamicsMode::SingleBandCompressor},
        {R"({"mode": 2})", KestruneCore::KeyedDynamicsMode::Ducker, KestruneCore::MultiBandDynamicsMode::DeEsser},
        {R"({"mode": null})", KestruneCore::KeyedDynamicsMode::KeyedCompressor,
         KestruneCore::MultiBandDynamicsMode::SingleBandCompressor},
    };
    for (const auto& c : modes) {
        SCOPED_TRACE(c.json);
        // Both kinds read the same object, which shows where they part. With {} the keyed mode is
        // a gate (1) but the multiband mode is 0; with null the key is present, so both read 0,
        // which for the keyed dynamics is a KeyedCompressor and not a gate.
        EXPECT_EQ(KeyedDynamicsSerializer(object(c.json), registry).mode(), c.keyed);
        EXPECT_EQ(MultiBandDynamicsSerializer(object(c.json)).mode(), c.multiband);
    }
}

// The values here have the right type, a whole number, but lie outside the range of their setting.
// Unlike a value of the wrong type, such a number falls back to what a missing key gives, which
// matters for the keyed mode, where that is 1 and not 0.
TEST(ChannelPresetReadingTest, AValueNoSettingHasIsLoggedAndReadAsAMissingKey)
{
    const auto registry = std::make_shared<SocketRegistry>();
    // Ten values are out of range, two of them in the equaliser's band and two in the send. A
    // value added here needs its getter called below and the expected number of warnings raised
    // with it.
    const InputChannelSerializer channel(object(R"({
        "stereoMode": 7, "eqDynOrder": 2, "automixerMode": -1, "input": {"polarity": 4},
        "equaliser": {"bands": [{"type": 3, "dynamicMode": 2}]}, "keyed": {"mode": 3}, "multiband": {"mode": 3},
        "busSends": [{"position": 3, "busmode": 4}]
    })"),
                                         registry);
    // Starts only after the channel has been built, so the warnings counted come from the getters
    // and the building of the blocks.
    LogCapture log;
    EXPECT_EQ(channel.stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(channel.eqDynOrder(), EqDynamicsOrder::EqualiserFirst);
    EXPECT_EQ(channel.automixMode(), AutomixerMode::MixerOff);
    const CopyableAudioChannelBlocks* blocks = channel.copyable();
    EXPECT_EQ(blocks->input->polarity(), KestruneCore::InputPolarity::NotReversed);
    EXPECT_EQ(blocks->equaliser->copyableBand(0)->bandType(), KestruneCore::EqualiserBandType::Bell);
    EXPECT_EQ(blocks->equaliser->copyableBand(0)->dynamicsMode(), EqualiserBandDynamicsMode::Over);
    // A keyed dynamics without a mode it knows is a gate, as without any mode.
    EXPECT_EQ(blocks->keyedDynamics->mode(), KestruneCore::KeyedDynamicsMode::Gate);
    EXPECT_EQ(blocks->multiBandDynamics->mode(), KestruneCore::MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(channel.busSend(0)->busSendPosition(), KestruneCore::ChannelBusSendPosition::PostFade);
    EXPECT_EQ(channel.busSend(0)->busMode(), BusMode::Aux);
    // One warning for each of the ten values, each of which is asked for once above. Asking for
    // one of them again before this line could change the count.
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 10);
    // The message names the key, the value found, the allowed range and the value used instead.
    // The last differs by setting: 0 for the stereo mode, but 1 for the keyed dynamics, its gate.
    EXPECT_TRUE(log.contains(QtWarningMsg, "Channel preset: \"stereoMode\" holds 7, not one of 0 to 3; read as 0"));
    EXPECT_TRUE(log.contains(QtWarningMsg, "Channel preset: \"mode\" holds 3, not one of 0 to 2; read as 1"));

    // Drops the ten earlier warnings, so that the last check of this test can be met only by the
    // bus and the control group.
    log.clear();
    const BusChannelSerializer bus(object(R"({"busMode": 9})"), registry);
    EXPECT_EQ(bus.busMode(), BusMode::Aux);
    EXPECT_EQ(bus.type(), ChannelType::Bus);
    // No resolver is needed, as no member is asked for. Mode 2 falls back to a control group, and
    // the scope follows the mode that was read, so the fader is carried.
    const ControlGroupSerializer group(object(R"({"mode": 2})"), nullptr);
    EXPECT_EQ(group.controlMode(), KestruneCore::ControlGroupControlMode::ControlGroup);
    EXPECT_TRUE(group.scope().gain());
    EXPECT_FALSE(log.messages(QtWarningMsg).isEmpty());
}

// The boolean "stereo" counts only when "stereoMode" is absent. A mode that is present wins even
// when it is 0 or null, so {"stereoMode": null, "stereo": true} is Mono. The flag itself must be a
// real boolean: 1 does not make a channel stereo.
TEST(ChannelPresetReadingTest, TheWidthFallsBackToTheOldStereoFlagAndIsRewrittenAsAMode)
{
    const struct
    {
        const char* json;
        ChannelMode mode;
    } cases[] = {
        {R"({"stereo": true})", ChannelMode::Stereo},
        {R"({"stereo": false})", ChannelMode::Mono},
        {R"({"stereo": 1})", ChannelMode::Mono},
        {R"({})", ChannelMode::Mono},
        {R"({"stereoMode": 2, "stereo": true})", ChannelMode::LCR},
        {R"({"stereoMode": 0, "stereo": true})", ChannelMode::Mono},
        {R"({"stereoMode": null, "stereo": true})", ChannelMode::Mono},
    };
    const auto registry = std::make_shared<SocketRegistry>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const BusChannelSerializer bus(object(c.json), registry);
        EXPECT_EQ(bus.stereoMode(), c.mode);

        // Writing the channel out again stores the width as read, so {"stereo": true} comes back
        // with the number for Stereo under "stereoMode" and without the old key. A preset that is
        // loaded and saved therefore no longer depends on the fallback.
        const QJsonObject rewritten = ChannelSerializer::serialize(bus);
        EXPECT_EQ(rewritten.value("stereoMode"), QJsonValue(int(c.mode)));
        EXPECT_FALSE(rewritten.contains("stereo"));
    }
}

// Members keep the index they have in the stored array: "x" is no object and 0/99 names no
// channel, yet both hold their place, so the count is 5 and the members after them do not move up.
TEST(ChannelPresetReadingTest, MembersAreResolvedByTypeAndNumberWithTheirSpillIndex)
{
    Member input3(ChannelType::Input, 3);
    Member bus2(ChannelType::Bus, 2);
    FakeMemberResolver resolver;
    resolver.members = {&input3, &bus2};
    const ControlGroupSerializer group(object(R"({"members": [
        {"type": 0, "number": 3},
        {"type": 1, "number": 2, "spillIndex": 260},
        "x",
        {"type": 0, "number": 99, "spillIndex": 4},
        {"type": 1, "number": 65538, "spillIndex": -1}
    ]})"),
                                       &resolver);

    ASSERT_EQ(group.memberCount(), 5u);
    EXPECT_EQ(group.member(0), &input3);
    EXPECT_EQ(group.member(1), &bus2);
    EXPECT_EQ(group.member(2), nullptr);
    EXPECT_EQ(group.member(3), nullptr);
    // Numbers are 16-bit: 65538 names bus 2.
    EXPECT_EQ(group.member(4), &bus2);
    EXPECT_EQ(group.member(5), nullptr);
    // The resolver is asked four times for six calls: neither "x" nor the index past the end
    // reaches it. The last question is 1/2, not 1/65538, so the number is cut to 16 bits before
    // the lookup.
    EXPECT_EQ(resolver.questions, QStringList({"0/3", "1/2", "0/99", "1/2"}));

    // Spill indexes are 8-bit: 260 becomes 260 - 256 = 4, and -1 becomes 255. An object without
    // the key gives 0, while an element that is no object and the two indexes past the end give
    // 255. Member 3 keeps its 4 although its channel is not found, as the spill index does not
    // depend on the lookup.
    const std::vector<unsigned char> spill = {0, 4, 255, 4, 255, 255, 255};
    for (unsigned long i = 0; i < spill.size(); ++i)
        EXPECT_EQ(group.memberSpillIndex(i), spill[i]) << "member " << i;

    // A "members" that is an object, even one with the key "0", counts as no list at all, just as
    // a missing one does.
    for (const char* json : {R"({"members": {"0": {}}})", R"({})"}) {
        SCOPED_TRACE(json);
        const ControlGroupSerializer noMembers(object(json), &resolver);
        EXPECT_EQ(noMembers.memberCount(), 0u);
        EXPECT_EQ(noMembers.member(0), nullptr);
        EXPECT_EQ(noMembers.memberSpillIndex(0), 255);
    }
    // Without a resolver a well-formed member gives null instead of a channel.
    EXPECT_EQ(ControlGroupSerializer(object(R"({"members": [{"type": 0, "number": 3}]})"), nullptr).member(0),
              nullptr);
}

// An element that is no object still counts and still takes up its index; only asking for it gives
// null. Dropping it from the list instead would shift the settings of every later send or band
// onto the wrong one.
TEST(ChannelPresetReadingTest, ElementsThatAreNoObjectsAreAbsentAndTheOthersKeepTheirIndex)
{
    const auto registry = std::make_shared<SocketRegistry>();
    const InputChannelSerializer channel(object(R"({
        "busSends": [{"gain": -1}, {"gain": -2}, 7, {"gain": -4, "busmode": 1, "busMode": 0}],
        "equaliser": {"bands": [{"name": "low"}, null, {"name": "high"}]},
        "multiband": {"processors": [{"gain": 1}, "x", {"gain": 3}, {"gain": 4}]}
    })"),
                                         registry);

    EXPECT_EQ(channel.busSendCount(), 4);
    const std::vector<float> gains = {-1, -2, 0, -4};
    // Runs one past the four stored sends, to cover the index after the end.
    for (unsigned short i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ICopyableChannelBusSend* send = channel.busSend(i);
        EXPECT_EQ(send != nullptr, i == 0 || i == 1 || i == 3);
        // Besides avoiding a null send, this keeps gains[4] from being read, since the list has
        // only four values. The 0 at index 2 just fills the place of the missing send.
        if (send) {
            EXPECT_EQ(send->gain(), gains[i]);
        }
    }
    // The send's bus mode is the lower-case key.
    EXPECT_EQ(channel.busSend(3)->busMode(), BusMode::Group);
    // Built once and kept.
    EXPECT_EQ(channel.busSend(3), channel.busSend(3));

    const CopyableAudioChannelBlocks* blocks = channel.copyable();
    ASSERT_TRUE(blocks->equaliser);
    // The null in the middle is counted, so three bands are reported although only two can be had.
    EXPECT_EQ(blocks->equaliser->bandCount(), 3);
    ASSERT_TRUE(blocks->equaliser->copyableBand(0));
    EXPECT_EQ(blocks->equaliser->copyableBand(0)->name(), "low");
    EXPECT_EQ(blocks->equaliser->copyableBand(1), nullptr);
    EXPECT_EQ(blocks->equaliser->copyableBand(2)->name(), "high");
    EXPECT_EQ(blocks->equaliser->copyableBand(3), nullptr);

    ASSERT_TRUE(blocks->multiBandDynamics);
    EXPECT_EQ(blocks->multiBandDynamics->processor(0)->gain(), 1.0f);
    EXPECT_EQ(blocks->multiBandDynamics->processor(1), nullptr);
    EXPECT_EQ(blocks->multiBandDynamics->processor(2)->gain(), 3.0f);
    // Only three processors, whatever the preset holds.
    EXPECT_EQ(blocks->multiBandDynamics->processor(3), nullptr);
    EXPECT_EQ(blocks->multiBandDynamics->processor(255), nullptr);
    EXPECT_FALSE(blocks->multiBandDynamics->processor(0)->listen());

    // The number of sends is 0 for an object in place of the array, not the number of its keys.
    EXPECT_EQ(InputChannelSerializer(object(R"({"busSends": {"0": {}}})"), registry).busSendCount(), 0);
}

// Covers a number, an array, a null and a missing key in place of a block: each gives a null
// pointer, not a block of default values. An empty object does make a block, as the right input
// socket shows, so a caller can tell "not stored" from "stored with nothing set".
TEST(ChannelPresetReadingTest, BlocksExistOnlyWhereTheirKeyHoldsAnObject)
{
    const auto registry = std::make_shared<SocketRegistry>();
    const InputChannelSerializer channel(object(R"({
        "input": {"trim": 6}, "valvora": 5, "insertA": [], "insertB": {"enabled": true},
        "passband": {"highpassEnabled": true}, "keyed": {"passband": "x", "processor": {"knee": 2}},
        "pan": {"balance": -0.5}, "recordingInsert": null, "inputSockets": {"right": {}}
    })"),
                                         registry);

    const CopyableAudioChannelBlocks* blocks = channel.copyable();
    ASSERT_TRUE(blocks);
    // A second call returns the same set, so pointers to its blocks taken earlier still belong to
    // the current one.
    EXPECT_EQ(blocks, channel.copyable());
    ASSERT_TRUE(blocks->input);
    EXPECT_EQ(blocks->input->trim(), 6.0f);
    EXPECT_FALSE(blocks->valvora);
    EXPECT_FALSE(blocks->insertA);
    ASSERT_TRUE(blocks->insertB);
    EXPECT_TRUE(blocks->insertB->enabled());
    EXPECT_FALSE(blocks->equaliser);
    ASSERT_TRUE(blocks->passband);
    EXPECT_TRUE(blocks->passband->highPassFilterEnabled());
    EXPECT_FALSE(blocks->multiBandDynamics);
    ASSERT_TRUE(blocks->keyedDynamics);
    // The rule applies again inside a block: the keyed dynamics exists although its "passband"
    // holds a string, and only that part is missing.
    EXPECT_FALSE(blocks->keyedDynamics->copyablePassband());
    ASSERT_TRUE(blocks->keyedDynamics->copyableProcessor());
    EXPECT_EQ(blocks->keyedDynamics->copyableProcessor()->knee(), 2);
    EXPECT_FALSE(blocks->keyedDynamics->copyableSideChain());
    ASSERT_TRUE(blocks->panner);
    EXPECT_EQ(blocks->panner->balance(), -0.5f);

    EXPECT_FALSE(channel.copyableRecordingInsert());
    ASSERT_TRUE(channel.copyableInputSockets());
    EXPECT_EQ(channel.copyableInputSockets(), channel.copyableInputSockets());
    EXPECT_FALSE(channel.copyableInputSockets()->leftCopyableSocket());
    EXPECT_TRUE(channel.copyableInputSockets()->rightCopyableSocket());
    EXPECT_FALSE(channel.copyableInputSockets()->centerCopyableSocket());
}

// The block set is made on demand from a const method, so several threads can be the first to ask
// for it. Every thread must get the same pointer, and the set behind it must already hold its
// blocks.
TEST(ChannelPresetReadingTest, ThreadsAskingForTheBlocksAtOnceGetTheOneBlockSet)
{
    const auto registry = std::make_shared<SocketRegistry>();
    for (int round = 0; round < 20; ++round) {
        // A new channel for each round, since only the first request can meet a set that is not
        // built yet. Repeating this 20 times gives the threads more chances to overlap.
        const BusChannelSerializer channel(object(R"({"input": {}, "pan": {}, "keyed": {}})"), registry);
        // Sized before the threads start and not resized after, so each thread can write its own
        // element without a lock.
        std::vector<const CopyableAudioChannelBlocks*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&channel, &seen, i] { seen[i] = channel.copyable(); });
        // All threads are joined before `seen` is read and before any check that can leave the
        // test early; destroying a thread that is still joinable would end the program.
        for (std::thread& thread : threads)
            thread.join();
        for (const CopyableAudioChannelBlocks* blocks : seen) {
            ASSERT_EQ(blocks, seen.front());
            EXPECT_TRUE(blocks->input && blocks->panner && blocks->keyedDynamics);
        }
    }
}

// Reading 0 or false cannot tell a stored value from none, so each property also says whether it
// is there. It is there only if its value has the right type: "pad": false is present, "pad": null
// is not.
TEST(ChannelPresetReadingTest, SocketPropertiesArePresentOnlyWithAValueOfTheirType)
{
    const auto registry = std::make_shared<SocketRegistry>();
    // has: trim, gain, phantom, pad, frequency, src, switchMic
    const struct
    {
        const char* json;
        std::vector<bool> has;
    } cases[] = {
        {R"({})", {false, false, false, false, false, false, false}},
        {R"({"properties": 5})", {false, false, false, false, false, false, false}},
        {R"({"properties": {}})", {false, false, false, false, false, false, false}},
        {R"({"properties": {"trim": 1, "gain": 2, "phantom": true, "pad": false, "frequency": 48000,
             "src": true, "switchMic": false}})",
         {true, true, true, true, true, true, true}},
        {R"({"properties": {"trim": "1", "gain": true, "phantom": 1, "pad": null, "frequency": "48000",
             "src": "yes", "switchMic": {}}})",
         {false, false, false, false, false, false, false}},
        // A frequency that is no number is absent rather than a frequency of 0.
        {R"({"properties": {"frequency": null}})", {false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const ReceiverSocketSerializer socket(object(c.json), registry);
        const ICopyableSenderSocketProperties* properties = socket.socketProperties();
        // The serializer is its own set of properties, so this pointer is valid no longer than the
        // socket it came from.
        ASSERT_EQ(properties, &socket);
        // The extra parentheses keep the macro from taking the commas between the braces as
        // separators of its own arguments.
        EXPECT_EQ((std::vector<bool>{properties->hasTrimProperty(), properties->hasGainProperty(),
                                     properties->hasPhantomPowerProperty(), properties->hasPadProperty(),
                                     properties->hasFrequencyProperty(), properties->hasSampleRateConvertProperty(),
                                     properties->hasMicLineInSwitchProperty()}),
                  c.has);
    }

    const ReceiverSocketSerializer full(object(R"({"properties": {"trim": 1.5, "gain": 20, "phantom": true,
        "pad": true, "frequency": 44100, "src": true, "switchMic": true}})"),
                                        registry);
    EXPECT_EQ(full.trim(), 1.5f);
    EXPECT_EQ(full.gain(), 20.0f);
    EXPECT_TRUE(full.phantomPower());
    EXPECT_TRUE(full.padEnabled());
    EXPECT_EQ(full.frequency(), 44100);
    EXPECT_TRUE(full.sampleRateConvert());
    EXPECT_TRUE(full.socketSwitchedToMic());
}

namespace {

// Internal senders of the internal card, each at its own hardware id, in a real registry.
class PresetRouteTest : public ::testing::Test
{
protected:
    // Places a sender in the registry under the given id and names it after that id, so a test can
    // tell by objectName which sender a route led to. The info is kept as well, which lets a test
    // change what a socket reports after it has been placed.
    std::shared_ptr<KestruneCore::ISenderSocket> internalSender(quint16 hardwareId)
    {
        auto info = PresetTestData::internalSocketInfo(hardwareId);
        auto sender = sockets.sender(QString::number(hardwareId), hardwareId, 1);
        PresetTestData::place(*registry, sender, info);
        infos.push_back(info);
        senders.push_back(sender);
        return sender;
    }

    // The route of an internal sender at that id, as written before routes carried a version.
    static QJsonObject route(int id)
    {
        // Without a "version" key the id counts as an old one. The other fields must agree with
        // the info that internalSender places, or the lookup finds nothing whatever the id is.
        return QJsonObject{{"portType", int(PortType::PortInternal)},
                           {"portNumber", 1},
                           {"portDeviceType", int(PortDeviceType::Empty)},
                           {"deviceType", int(DeviceType::Channel)},
                           {"deviceNumber", 2},
                           {"cardType", int(CardType::InternalCard)},
                           {"cardNumber", 3},
                           {"type", int(Kestrune::SocketType::Internal)},
                           {"id", id}};
    }

    std::shared_ptr<KestruneCore::ISenderSocket> found(const QJsonObject& storedRoute)
    {
        // The route gives only a weak pointer, which is locked here while the temporary serializer
        // still exists. The result is null when the route leads to no sender.
        return ReceiverSocketSerializer(QJsonObject{{"route", storedRoute}}, registry).routedSocket().lock();
    }

    // Declared first and therefore destroyed last, after the senders, the infos and the registry.
    TestSockets sockets;
    std::shared_ptr<SocketRegistry> registry = std::make_shared<SocketRegistry>();
    std::vector<std::shared_ptr<FakeSocketInfo>> infos;
    std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> senders;
};

} // namespace

TEST_F(PresetRouteTest, RoutesWithoutAVersionFollowTheRenumberedInternalSockets)
{
    // Senders stand at most of the old ids as well as at the new ones. A lookup that left 1500 as
    // it is would therefore still find a sender, and only its name would show that it is the wrong
    // one.
    for (quint16 id : {1439, 1500, 1920, 1980, 2000, 2200, 2710, 2720, 3010, 1919, 2399, 2189, 2909, 2759, 3059})
        internalSender(id);

    const struct
    {
        int stored;
        int looked;
    } cases[] = {
        {1500, 1980}, {2000, 2720}, {2710, 3010}, {2200, 2200}, {1439, 1439},
        {1919, 2399}, {2189, 2909}, {2759, 3059}, {1440 + 65536, 1920},
    };
    // The shift depends on the range: 1500 and 1919 move by 480, 2000 and 2189 by 720, 2710 and
    // 2759 by 300, while 1439 and 2200 stay. The id is cut to 16 bits first: 1440 + 65536 becomes
    // 1440 and is then moved to 1920.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto sender = found(route(c.stored));
        ASSERT_TRUE(sender);
        EXPECT_EQ(sender->objectName(), QString::number(c.looked));
    }

    // Any version means the id is already the current one.
    for (const QJsonValue& version : {QJsonValue(3), QJsonValue(), QJsonValue("1")}) {
        // The key's presence is what counts, so a null and the string "1" stop the renumbering
        // just as the number 3 does.
        QJsonObject versioned = route(1500);
        versioned.insert("version", version);
        ASSERT_TRUE(found(versioned));
        EXPECT_EQ(found(versioned)->objectName(), "1500");
    }

    // Only internal sockets of the internal card were renumbered.
    QJsonObject otherType = route(1500);
    otherType.insert("type", int(Kestrune::SocketType::LocalAnalogInput));
    // The first info belongs to the sender made for 1439. It now reports an analogue input at 1500
    // but keeps its old name, so finding "1439" proves that the id 1500 was looked up unchanged;
    // moved to 1980, it would match no socket of this type.
    infos.front()->type = Kestrune::SocketType::LocalAnalogInput;
    infos.front()->hardwareId = 1500;
    ASSERT_TRUE(found(otherType));
    EXPECT_EQ(found(otherType)->objectName(), "1439");
}

// A missing field is not replaced by a default: a route lacking any one of its nine keys finds
// nothing, even when the other eight match.
TEST_F(PresetRouteTest, AnIncompleteRouteOrOneToNoSenderFindsNothing)
{
    internalSender(2200);
    // Shows that the complete route does find the sender, so each failure below comes from the one
    // thing changed. The id 2200 is one that is not renumbered.
    ASSERT_TRUE(found(route(2200)));

    for (const char* key : {"portType", "portNumber", "portDeviceType", "deviceType", "deviceNumber", "cardType",
                            "cardNumber", "type", "id"}) {
        SCOPED_TRACE(key);
        QJsonObject incomplete = route(2200);
        incomplete.remove(key);
        EXPECT_FALSE(found(incomplete));
    }
    // Complete routes that fit no sender: card 4 instead of 3, and an id one above the only sender
    // placed.
    QJsonObject elsewhere = route(2200);
    elsewhere.insert("cardNumber", 4);
    EXPECT_FALSE(found(elsewhere));
    EXPECT_FALSE(found(route(2201)));
    EXPECT_FALSE(ReceiverSocketSerializer(QJsonObject{{"route", "x"}}, registry).routedSocket().lock());
    // The route is good here, but without a registry there is nothing to look it up in, and the
    // result is an empty pointer.
    EXPECT_FALSE(ReceiverSocketSerializer(QJsonObject{{"route", route(2200)}}, nullptr).routedSocket().lock());
}
