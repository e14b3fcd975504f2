/*
 * Tests how channels are turned into preset JSON and back. The first tests feed hand-written JSON
 * or small stub sources to the serializers and compare the objects that come out. The fixture
 * tests go further: a preset is pasted onto a live channel, the channel is serialized, passed
 * through JSON text, deserialized and compared by CopySourceComparison. The last test writes full
 * preset files with one PresetManager and loads them with another. A sender must be placed in the
 * socket registry before a route to it can resolve, so tests that check a route register their
 * sender first.
 */
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/SocketRegistry.h"
#include "core/session/BinaryJson.h"
#include "core/session/AudioReceiverSerializer.h"
#include "core/session/BusChannelSerializer.h"
#include "core/session/ControlGroupSerializer.h"
#include "core/session/GangableChannelSerializer.h"
#include "core/session/InputChannelSerializer.h"
#include "core/session/KeyedDynamicsSerializer.h"
#include "core/session/PresetManager.h"
#include "core/session/ReceiverSocketSerializer.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/core/session/CopySourceComparison.h"
#include "tests/core/session/PresetTestData.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/FakePresetRepository.h"
#include "tests/support/RecordingPresetListChangeListener.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/TestSockets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Kestrune::Core;
using KestruneCore::ChannelType;

namespace {

using PresetTestData::object;

// Through the text of a preset file and back.
QJsonDocument stored(const QJsonObject& preset)
{
    // Comparing after this trip also covers what text does to values, for example that a float
    // gain must come back from its decimal form as the same number.
    return QJsonDocument::fromJson(QJsonDocument(preset).toJson());
}

// A value that is no object, or is missing, gives an empty list instead of failing. QJsonObject
// keeps its keys sorted, so the expected lists in these tests have to be in alphabetical order.
QStringList keysOf(const QJsonValue& value)
{
    return value.toObject().keys();
}

// A receiver routed to a given sender, without preamp values of its own.
class RoutedReceiver : public ICopyableReceiverSocket
{
public:
    std::weak_ptr<KestruneCore::ISenderSocket> routedSocket() const override { return sender; }
    // Null while no sender is set, so an unrouted receiver offers neither a route nor properties.
    // The pointer is borrowed from sender and lasts only as long as that member holds it.
    const ICopyableSenderSocketProperties* socketProperties() const override { return sender.get(); }

    std::shared_ptr<KestruneCore::ISenderSocket> sender;
};

} // namespace

// One source with all three legs and one without a center are written in each width, which
// separates legs dropped by the width from legs the source never had.
TEST(ChannelPresetWritingTest, InputSocketsAreWrittenForTheLegsTheWidthUses)
{
    const auto registry = std::make_shared<SocketRegistry>();
    // The legs differ on purpose: left has a trim, center a pad and right nothing, so a leg
    // written under the wrong key would show.
    const AudioReceiverSerializer all(
        object(R"({"left": {"properties": {"trim": 1}}, "right": {}, "center": {"properties": {"pad": true}}})"),
        registry);
    // Without a center in the source, LCR and LRM must leave the key out and not write an empty
    // center.
    const AudioReceiverSerializer noCenter(object(R"({"left": {}, "right": {}})"), registry);
    // For LCR, for example, the full source gives center, left and right, while the source without
    // a center gives left and right only.
    const struct
    {
        ChannelMode mode;
        QStringList keys;
        QStringList keysWithoutCenter;
    } cases[] = {
        {ChannelMode::Mono, {"left"}, {"left"}},
        {ChannelMode::Stereo, {"left", "right"}, {"left", "right"}},
        {ChannelMode::LCR, {"center", "left", "right"}, {"left", "right"}},
        {ChannelMode::LRM, {"center", "left", "right"}, {"left", "right"}},
    };
    for (const auto& c : cases) {
        // The cast gives the trace a printable number, so that a failure tells which width it
        // belongs to.
        SCOPED_TRACE(int(c.mode));
        const QJsonObject written = AudioReceiverSerializer::serialize(all, c.mode);
        EXPECT_EQ(written.keys(), c.keys);
        EXPECT_EQ(AudioReceiverSerializer::serialize(noCenter, c.mode).keys(), c.keysWithoutCenter);
        // Input sockets keep the preamp values they have, and only those.
        EXPECT_EQ(written.value("left").toObject(), object(R"({"properties": {"trim": 1}})"));
        if (c.keys.contains("center")) {
            EXPECT_EQ(written.value("center").toObject(), object(R"({"properties": {"pad": true}})"));
        }
        // A leg that exists but has nothing to store is still written, as an empty object; only an
        // absent leg loses its key.
        if (c.keys.contains("right")) {
            EXPECT_EQ(written.value("right").toObject(), QJsonObject());
        }
    }
}

// The second argument of serialize decides whether properties are written at all. When none
// remain, the "properties" key itself must be missing.
TEST(ChannelPresetWritingTest, PropertiesAreWrittenOnlyForInputSocketsAndNeverEmpty)
{
    const auto registry = std::make_shared<SocketRegistry>();
    // All seven known properties are present, plus "other", which no socket has and which must not
    // come through to the output.
    const ReceiverSocketSerializer full(object(R"({"properties": {"trim": 1.5, "gain": 20, "phantom": true,
        "pad": false, "frequency": 48000, "src": true, "switchMic": false, "other": 1}})"),
                                        registry);
    EXPECT_EQ(ReceiverSocketSerializer::serialize(full, true),
              object(R"({"properties": {"trim": 1.5, "gain": 20, "phantom": true, "pad": false,
                         "frequency": 48000, "src": true, "switchMic": false}})"));
    // The same source written without properties leaves nothing, because it has no route either.
    EXPECT_EQ(ReceiverSocketSerializer::serialize(full, false), QJsonObject());

    // Three ways of having no usable property: no key, an empty object, and a frequency that is
    // text where a number is needed. Each must give an empty object, not one holding an empty
    // "properties".
    for (const char* json : {R"({})", R"({"properties": {}})", R"({"properties": {"frequency": "x"}})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(ReceiverSocketSerializer::serialize(ReceiverSocketSerializer(object(json), registry), true),
                  QJsonObject());
    }

    // The side chain of keyed dynamics keeps its route only.
    const KeyedDynamicsSerializer keyed(object(R"({"sideChain": {"properties": {"gain": 20}}})"), registry);
    // The gain in the side chain's JSON is there to be dropped: the side chain comes out as an
    // empty object, since this one has no route.
    const QJsonObject written = KeyedDynamicsSerializer::serialize(keyed);
    EXPECT_EQ(written.value("sideChain").toObject(), QJsonObject());
    // The source JSON names no mode, so this 1 is the value the reader falls back to, written out
    // like a stored one.
    EXPECT_EQ(written.value("mode"), QJsonValue(1));
    // Blocks the source lacks are left out completely, unlike the mode, which has a fallback
    // value.
    EXPECT_FALSE(written.contains("passband"));
    EXPECT_FALSE(written.contains("processor"));
}

// Follows one route through reading, writing and reading again, then takes away first the sender's
// registered place and then the sender itself.
TEST(ChannelPresetWritingTest, TheRouteIsTheStoredPlaceOfTheRoutedSender)
{
    TestSockets sockets;
    const auto registry = std::make_shared<SocketRegistry>();
    // The info describes where the sender sits and the registry ties the two together. Both carry
    // 1980, the number the written route is expected to show.
    const auto info = PresetTestData::internalSocketInfo(1980);
    const auto sender = sockets.sender("internal", 1980, 1, Kestrune::SocketType::Internal);
    PresetTestData::place(*registry, sender, info);

    // Read in the old numbering, written in the current one with its version.
    const ReceiverSocketSerializer old(object(R"({"route": {"portType": 0, "portNumber": 1, "portDeviceType": 0,
        "deviceType": 3, "deviceNumber": 2, "cardType": 6, "cardNumber": 3, "type": 1, "id": 1500}})"),
                                       registry);
    // This route has no "version" key and asks for id 1500, yet it finds the sender placed as
    // 1980. The id is therefore translated on reading, before the lookup.
    ASSERT_EQ(old.routedSocket().lock(), sender);
    // Only the version and the id differ from the route that was read: 1500 has become 1980, and
    // the port, device and card fields are unchanged.
    const QJsonObject route = object(R"({"version": 3, "portType": 0, "portNumber": 1, "portDeviceType": 0,
        "deviceType": 3, "deviceNumber": 2, "cardType": 6, "cardNumber": 3, "type": 1, "id": 1980})");
    EXPECT_EQ(ReceiverSocketSerializer::serialize(old, false), QJsonObject({{"route", route}}));
    // With version 3 present, the id is taken as it stands. Translating 1980 a second time would
    // miss the sender, so the version has to be written together with the id.
    EXPECT_EQ(ReceiverSocketSerializer(QJsonObject({{"route", route}}), registry).routedSocket().lock(), sender);

    // No route without a sender or without its stored place; the properties still go.
    RoutedReceiver unplaced;
    // This sender is created but not placed in the registry, so there is no stored place from
    // which a route could be written.
    unplaced.sender = sockets.sender("local", 4, 1, Kestrune::SocketType::LocalAnalogInput);
    EXPECT_EQ(keysOf(ReceiverSocketSerializer::serialize(unplaced, true)), QStringList({"properties"}));
    RoutedReceiver unrouted;
    EXPECT_EQ(ReceiverSocketSerializer::serialize(unrouted, true), QJsonObject());
}

// The position in an array says which bus, band or processor an entry belongs to. Dropping an
// unusable entry would move the settings after it to the wrong one.
TEST(ChannelPresetWritingTest, AnAbsentElementKeepsItsPlaceSoTheLaterOnesKeepTheirIndex)
{
    const auto registry = std::make_shared<SocketRegistry>();
    // Each array has its unusable entry in the middle, of a different kind each time: a string, a
    // number and a null.
    const InputChannelSerializer source(object(R"({
        "busSends": [{"gain": -1}, "x", {"gain": -3}],
        "equaliser": {"bands": [{"name": "low"}, 5, {"name": "high"}]},
        "multiband": {"processors": [{"gain": 1}, null, {"gain": 3}]}
    })"),
                                        registry);
    const QJsonObject written = GangableChannelSerializer::serialize(source);
    const QJsonArray sends = written.value("busSends").toArray();
    ASSERT_EQ(sends.size(), 3);
    EXPECT_TRUE(sends.at(1).isNull());
    // A default QJsonValue is null, whereas reading past the end of a QJsonArray gives undefined.
    // The comparison therefore also proves that the place exists.
    EXPECT_EQ(written.value("equaliser").toObject().value("bands").toArray().at(1), QJsonValue());
    EXPECT_EQ(written.value("multiband").toObject().value("processors").toArray().at(1), QJsonValue());

    const InputChannelSerializer readBack(written, registry);
    // Had the gap been closed, the gain of -3 would sit at index 1 and there would be no send at
    // index 2.
    ASSERT_TRUE(readBack.busSend(2));
    EXPECT_EQ(readBack.busSend(2)->gain(), -3.0f);
    // The null read back is again an absent send, not a send with default values.
    EXPECT_FALSE(readBack.busSend(1));
    EXPECT_EQ(readBack.copyable()->equaliser->copyableBand(2)->name(), "high");
    EXPECT_EQ(readBack.copyable()->multiBandDynamics->processor(2)->gain(), 3.0f);
}

// Each stub implements a single copy interface, while its serializer needs more than that to
// describe a channel. The answer must then be an empty object, which callers can test for, and not
// a partly filled preset.
TEST(ChannelPresetWritingTest, ASourceWithoutTheNeededFacetsWritesNothing)
{
    struct OnlyInput : ICopyableInputChannel
    {
        const ICopyableAudioReceiver* copyableInputSockets() const override { return nullptr; }
        const ICopyableInsert* copyableRecordingInsert() const override { return nullptr; }
        AutomixerMode automixMode() const override { return AutomixerMode::MixerA; }
        float automixWeight() const override { return 1; }
    } onlyInput;
    struct OnlyBus : ICopyableBusChannel
    {
        KestruneCore::BusMode busMode() const override { return KestruneCore::BusMode::Group; }
    } onlyBus;
    struct OnlySends : ICopyableGangableChannel
    {
        unsigned short busSendCount() const override { return 0; }
        const ICopyableChannelBusSend* busSend(unsigned short) const override { return nullptr; }
    } onlySends;
    struct OnlyAudio : ICopyableAudioChannel
    {
        EqDynamicsOrder eqDynOrder() const override { return EqDynamicsOrder::DynamicsFirst; }
        // The blocks pointer is not null here, so the empty result comes from the missing channel
        // interfaces and not from missing blocks.
        const CopyableAudioChannelBlocks* copyable() const override { return &blocks; }
        CopyableAudioChannelBlocks blocks;
    } onlyAudio;
    struct OnlyGroup : ICopyableControlGroupChannel
    {
        KestruneCore::ControlGroupControlMode controlMode() const override { return {}; }
        unsigned long memberCount() const override { return 0; }
        IControlGroupMember* member(unsigned long) const override { return nullptr; }
        unsigned char memberSpillIndex(unsigned long) const override { return 255; }
    } onlyGroup;

    // isEmpty covers the outer key as well: not even a bare "inputChannel" may be written.
    EXPECT_TRUE(InputChannelSerializer::serialize(onlyInput).isEmpty());
    EXPECT_TRUE(BusChannelSerializer::serialize(onlyBus).isEmpty());
    EXPECT_TRUE(GangableChannelSerializer::serialize(onlySends).isEmpty());
    EXPECT_TRUE(GangableChannelSerializer::serializeAudioChannel(onlyAudio).isEmpty());
    EXPECT_TRUE(ControlGroupSerializer::serialize(onlyGroup).isEmpty());
}

namespace {

// The console's real channels as sources and targets of presets.
class ChannelPresetRoundTripTest : public ConsoleAssemblyFixture
{
protected:
    ChannelPresetRoundTripTest()
    {
        // Buses, inputs and groups are built on the same state and owner, so that sends and group
        // memberships can connect them.
        busChannels = listFactory.createBusChannels(&state, owner);
        inputs = listFactory.createInputChannels(&state, nullptr, owner);
        groups = listFactory.createControlGroupChannels(&state, owner);
    }

    // A local input on the first device, registered where a preset can find it again.
    std::shared_ptr<KestruneCore::SenderSocket> registeredInput(quint16 hardwareId)
    {
        // One number serves as the info's hardware id, the sender's name and the sender's number.
        // Calling this with 17 therefore matches the route with id 17 in InputPreset.
        auto info = std::make_shared<FakeSocketInfo>(hardwareId);
        info->type = Kestrune::SocketType::LocalAnalogInput;
        info->hardwareId = hardwareId;
        info->port = PortType::PortLocal;
        info->device = DeviceType::LocalIO;
        info->card = CardType::AnalogInCard;
        // Keeps the info alive for as long as the fixture, beyond the end of this call.
        infos.push_back(info);
        auto sender = sockets.sender(QString::number(hardwareId), hardwareId, 1);
        PresetTestData::place(*registry, sender, info);
        return sender;
    }

    TestSockets sockets;
    std::vector<std::shared_ptr<FakeSocketInfo>> infos;
    KestruneCore::BusChannelList busChannels;
    // Plain pointers that the fixture does not delete; the factory calls were given owner for
    // these objects.
    std::vector<KestruneCore::IInputChannel*> inputs;
    std::vector<KestruneCore::IControlGroupChannel*> groups;
};

// Settings away from every default, for a paste onto a live input channel.
const char* const InputPreset = R"({"inputChannel": {
    "name": "Kick", "stereoMode": 0, "gain": -5.5, "mute": true, "eqDynOrder": 1,
    "input": {"trim": 6, "polarity": 1, "delay": 12.5, "delayEnabled": true, "gainTracking": true,
              "width": 50, "balance": -0.25},
    "valvora": {"enabled": true, "bias": 2, "drive": 3.5},
    "insertA": {"enabled": true, "sendTrim": -3, "returnTrim": 2},
    "insertB": {"enabled": true, "sendTrim": 1, "returnTrim": -1},
    "recordingInsert": {"enabled": true, "sendTrim": -2, "returnTrim": 3},
    "equaliser": {"enabled": true, "bands": [{"gain": 4, "frequency": 200, "qValue": 1.5, "type": 1},
                                             {"gain": -3, "frequency": 1000, "qValue": 2, "dynamicEnabled": true,
                                              "dynamicMode": 1, "dynamicThreshold": -30, "dynamicRatio": 3,
                                              "dynamicAttack": 5, "dynamicRelease": 200}]},
    "passband": {"highpassEnabled": true, "highpassFrequency": 120, "lowpassEnabled": true,
                 "lowpassFrequency": 9000},
    "multiband": {"enabled": true, "mode": 1, "processors": [{"enabled": true, "threshold": -12, "ratio": 4},
                                                             {"gain": 2}, {"knee": 1}]},
    "keyed": {"enabled": true, "mode": 2, "sideChainEnabled": true,
              "processor": {"enabled": true, "threshold": -20, "range": -30}},
    "pan": {"balance": 0.3},
    "busSends": [{"gain": -6, "enabled": true, "position": 1, "busmode": 0, "pan": {"balance": 0.2}},
                 {"gain": -12, "enabled": true, "position": 2, "busmode": 0}],
    "automixerMode": 1, "automixerWeight": 3,
    "inputSockets": {"left": {"route": {"version": 3, "portType": 1, "portNumber": 0, "portDeviceType": 0,
                                        "deviceType": 1, "deviceNumber": 0, "cardType": 2, "cardNumber": 0,
                                        "type": 2, "id": 17},
                              "properties": {"gain": 30, "phantom": true}}}
}})";

} // namespace

TEST_F(ChannelPresetRoundTripTest, AnInputChannelWrittenAndReadBackAnswersAsTheChannelItself)
{
    // Must come before the preset is read and pasted, or the route to id 17 would have no sender
    // to find.
    const auto mic = registeredInput(17);
    KestruneCore::IInputChannel* live = inputs[0];
    const auto preset = InputChannelSerializer::deserialize(stored(object(InputPreset)), registry);
    ASSERT_TRUE(preset);
    // The full scope is needed because the checks below reach into every part of the channel, from
    // the name to the sockets.
    live->copy(*preset, ChannelCopyScope::All(), nullptr);

    // The paste reached the channel, its blocks, its sends, its sockets and their sender.
    EXPECT_EQ(live->name(), "Kick");
    EXPECT_EQ(live->faderGain(), -5.5f);
    EXPECT_TRUE(live->muted());
    EXPECT_EQ(live->copyable()->valvora->drive(), 3.5f);
    EXPECT_EQ(live->copyable()->equaliser->copyableBand(1)->frequency(), 1000);
    EXPECT_EQ(live->busSend(1)->gain(), -12.0f);
    EXPECT_EQ(live->copyableRecordingInsert()->sendTrim(), -2.0f);
    EXPECT_EQ(live->copyableInputSockets()->leftCopyableSocket()->routedSocket().lock(), mic);
    // Phantom power belongs to the sender, not to the channel. It shows that the paste followed
    // the new route and then set the preset's properties on the socket behind it.
    EXPECT_TRUE(mic->phantomPower());

    const QJsonObject written = InputChannelSerializer::serialize(*live);
    ASSERT_EQ(written.keys(), QStringList({"inputChannel"}));
    const QJsonObject channel = written.value("inputChannel").toObject();
    // The width is read from "stereoMode"; no second key for it may appear.
    EXPECT_FALSE(channel.contains("stereo"));
    // The preset named two sends, but a live channel is written with all it has, so that the index
    // of an entry goes on naming the bus.
    EXPECT_EQ(channel.value("busSends").toArray().size(), live->busSendCount());
    EXPECT_EQ(keysOf(channel.value("busSends").toArray().at(0)),
              QStringList({"busmode", "enabled", "gain", "pan", "position"}));
    // The preset's stereoMode of 0 is mono, which uses the left leg alone.
    EXPECT_EQ(keysOf(channel.value("inputSockets")), QStringList({"left"}));
    EXPECT_EQ(channel.value("multiband").toObject().value("processors").toArray().size(), 3);
    // Listening is a passing state of the console and not a setting, so it stays out of the
    // preset. The comparison below likewise expects the source read back not to listen.
    EXPECT_FALSE(channel.value("keyed").toObject().value("processor").toObject().contains("listen"));

    const auto readBack = InputChannelSerializer::deserialize(stored(written), registry);
    ASSERT_TRUE(readBack);
    // The live channel goes first as the expected side, because the listen check applies to the
    // second argument only.
    CopySourceComparison::expectSameInputChannel(*live, *readBack);

    // A stereo channel keeps its right leg too.
    live->copy(*InputChannelSerializer::deserialize(stored(object(R"({"inputChannel": {"stereoMode": 1}})")),
                                                    registry),
               ChannelCopyScope::All(), nullptr);
    // The preset pasted here holds nothing but the width. If it had not taken effect, the check
    // for a right leg would fail for the wrong reason.
    ASSERT_EQ(live->stereoMode(), ChannelMode::Stereo);
    const QJsonObject stereo = InputChannelSerializer::serialize(*live).value("inputChannel").toObject();
    EXPECT_EQ(keysOf(stereo.value("inputSockets")), QStringList({"left", "right"}));
    // The object was unwrapped above, so it is put back under "inputChannel", the key deserialize
    // looks for.
    CopySourceComparison::expectSameInputChannel(*live,
                                                 *InputChannelSerializer::deserialize(stored({{"inputChannel", stereo}}),
                                                                                      registry));
}

// Compares two live channels directly: the source gets its settings by a paste, and the target
// gets them from the source's own serialized form.
TEST_F(ChannelPresetRoundTripTest, APresetPastesOntoAnotherChannelAsThatChannelWould)
{
    KestruneCore::IInputChannel* source = inputs[0];
    KestruneCore::IInputChannel* target = inputs[1];
    source->copy(*InputChannelSerializer::deserialize(stored(object(InputPreset)), registry),
                 ChannelCopyScope::All(), nullptr);

    // Written from the live source and not reused from InputPreset, so a value lost in writing
    // would be missing from the target.
    const auto preset = InputChannelSerializer::deserialize(stored(InputChannelSerializer::serialize(*source)),
                                                            registry);
    target->copy(*preset, ChannelCopyScope::All(), nullptr);
    CopySourceComparison::expectSameInputChannel(*source, *target);
}

TEST_F(ChannelPresetRoundTripTest, ABusChannelKeepsItsModeAndItsSends)
{
    KestruneCore::IBusChannel* live = busChannels.busChannels[2];
    // The bus's own mode is spelled "busMode", while the mode of a send is spelled "busmode". The
    // loop further down holds the writer to that difference.
    const auto preset = BusChannelSerializer::deserialize(stored(object(R"({"busChannel": {
        "name": "Drums", "busMode": 1, "stereoMode": 1, "gain": -3, "pan": {"balance": -0.5},
        "input": {"trim": -4}, "busSends": [{"gain": -8, "enabled": true, "busmode": 1}]}})")),
                                                          registry);
    ASSERT_TRUE(preset);
    // The preset supplies its own scope here, so this also checks that the scope covers the mode
    // and the name.
    live->copy(*preset, preset->scope(), nullptr);
    EXPECT_EQ(live->busMode(), KestruneCore::BusMode::Group);
    EXPECT_EQ(live->name(), "Drums");

    const QJsonObject written = BusChannelSerializer::serialize(*live);
    ASSERT_EQ(written.keys(), QStringList({"busChannel"}));
    const QJsonObject channel = written.value("busChannel").toObject();
    EXPECT_EQ(channel.value("busMode"), QJsonValue(1));
    // A bus has neither a recording insert nor input sockets, so the keys must be missing and not
    // merely empty.
    EXPECT_FALSE(channel.contains("recordingInsert"));
    EXPECT_FALSE(channel.contains("inputSockets"));
    for (const QJsonValue& send : channel.value("busSends").toArray()) {
        EXPECT_TRUE(send.toObject().contains("busmode"));
        EXPECT_FALSE(send.toObject().contains("busMode"));
    }

    const auto readBack = BusChannelSerializer::deserialize(stored(written), registry);
    ASSERT_TRUE(readBack);
    CopySourceComparison::expectSameGangableChannel(*live, *readBack);
    // The shared comparison knows nothing of the bus's own mode, which therefore needs its own
    // check.
    EXPECT_EQ(readBack->busMode(), live->busMode());
    EXPECT_EQ(readBack->type(), ChannelType::Bus);
}

// JSON cannot hold pointers, so members are stored as type, number and spill index, and a resolver
// turns them back into channels when the preset is read.
TEST_F(ChannelPresetRoundTripTest, AControlGroupKeepsItsMembersByTypeAndNumber)
{
    KestruneCore::IControlGroupChannel* group = groups[0];
    inputs[2]->addToControlGroup(group);
    inputs[5]->addToControlGroup(group);
    busChannels.busChannels[1]->addToControlGroup(group);
    ASSERT_EQ(group->memberCount(), 3u);

    const QJsonObject written = ControlGroupSerializer::serialize(*group);
    ASSERT_EQ(written.keys(), QStringList({"controlGroupChannel"}));
    const QJsonArray members = written.value("controlGroupChannel").toObject().value("members").toArray();
    ASSERT_EQ(members.size(), 3);
    // The expected entries are built from the live group at the same index, so the order of the
    // members is checked along with their values.
    for (int i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(i);
        const IControlGroupMember* member = group->member(i);
        EXPECT_EQ(members.at(i).toObject(),
                  QJsonObject({{"type", int(member->channelType())},
                               {"number", int(member->channelNumber())},
                               {"spillIndex", int(group->memberSpillIndex(i))}}));
    }

    FakeMemberResolver resolver;
    // The resolver can only hand out what is listed here, so it gets exactly the channels that
    // joined the group. The casts bring inputs and buses to the one member type.
    resolver.members = {static_cast<IControlGroupMember*>(inputs[2]), static_cast<IControlGroupMember*>(inputs[5]),
                        static_cast<IControlGroupMember*>(busChannels.busChannels[1])};
    const auto readBack = ControlGroupSerializer::deserialize(stored(written), &resolver);
    ASSERT_TRUE(readBack);
    CopySourceComparison::expectSameChannel(*group, *readBack);
    EXPECT_EQ(readBack->controlMode(), group->controlMode());
    ASSERT_EQ(readBack->memberCount(), group->memberCount());
    for (unsigned long i = 0; i < group->memberCount(); ++i) {
        // Compares pointers: the member read back has to be the very same channel, not one with
        // equal values.
        EXPECT_EQ(readBack->member(i), group->member(i));
        EXPECT_EQ(readBack->memberSpillIndex(i), group->memberSpillIndex(i));
    }

    // Pasted onto another group, the members join it.
    groups[1]->copy(*readBack, readBack->scope(), nullptr);
    ASSERT_EQ(groups[1]->memberCount(), 3u);
    // Inputs 2 and 5 and then bus 1 joined the first group, so input 5 at index 1 shows that the
    // paste kept their order.
    EXPECT_EQ(groups[1]->member(1), static_cast<IControlGroupMember*>(inputs[5]));
}

// The largest preset files the program writes: the preset limit's worth of its largest
// channel presets (an input channel with every block away from its defaults and a send to
// every bus, a control group of every channel), with names and groups as long as the scene
// takes and long notes. Exported and imported again, each reads back whole, its expansion
// far below the bound of what a preset file may expand to and its nesting far below theirs.
TEST_F(ChannelPresetRoundTripTest, ExportsOfThePresetLimitOfTheLargestPresetsReadBackFarWithinTheBounds)
{
    // Gives the preset's route a sender, so that the written channel carries a route as well and
    // is as large as it can be.
    registeredInput(17);
    inputs[0]->copy(*InputChannelSerializer::deserialize(stored(object(InputPreset)), registry), ChannelCopyScope::All(),
                    nullptr);
    KestruneCore::IControlGroupChannel* group = groups[0];
    for (KestruneCore::IInputChannel* input : inputs)
        input->addToControlGroup(group);
    for (KestruneCore::IBusChannel* bus : busChannels.busChannels)
        bus->addToControlGroup(group);
    // Guards the premise of the test: with a small group the bounds below would be met without
    // proving much.
    ASSERT_GT(group->memberCount(), 80u);
    const std::pair<const char*, QJsonObject> largest[] = {
        {"input", InputChannelSerializer::serialize(*inputs[0])},
        {"control group", ControlGroupSerializer::serialize(*group)},
    };

    FakeMemberResolver resolver;
    for (const auto& [kind, channel] : largest) {
        SCOPED_TRACE(kind);
        // The serializers answer an empty object when they cannot write a source, and that would
        // pass the size checks trivially.
        ASSERT_FALSE(channel.isEmpty());
        // Each kind starts with an empty repository and listener, so the preset limit is filled
        // from zero both times.
        auto repository = std::make_shared<FakePresetRepository>();
        RecordingPresetListChangeListener listener;
        PresetManager manager(&listener, repository, settings, &resolver, registry);
        // The index is padded to three digits, so 7 gives "Lead Vox 007" and every preset has a
        // name of its own. The note is 200 characters long.
        for (int i = 0; i < settings->maxPresetCount(); ++i)
            ASSERT_EQ(manager.create(PresetType::Channel, 0x0101, PresetCreationScope::ChannelScope,
                                     QStringLiteral("Lead Vox %1").arg(i, 3, 10, QChar('0')), "Vocals Stage",
                                     QString(200, QChar('n')), channel),
                      PresetManager::PresetStored);
        QTemporaryDir folder;
        // Saving and loading take a file URL, whereas QFile below needs the plain path of the same
        // file.
        const QString url = QUrl::fromLocalFile(folder.filePath("largest.presets")).toString();
        ASSERT_TRUE(manager.savePresets(nullptr, url, listener.presets));
        QFile file(folder.filePath("largest.presets"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const BinaryJson::Measure measured = BinaryJson::measure(file.readAll());
        EXPECT_EQ(measured.shape, BinaryJson::Shape::Readable);
        // Multiplying the measured side asks for room to spare: the expansion must stay under an
        // eighth of its bound, and the nesting within a quarter. The measured number is printed on
        // failure.
        EXPECT_LT(measured.expansion * 8, BinaryJson::MaxExpansion) << measured.expansion;
        EXPECT_LE(measured.nesting * 4, BinaryJson::MaxNesting) << measured.nesting;

        auto importing = std::make_shared<FakePresetRepository>();
        RecordingPresetListChangeListener imported;
        // The importer has its own empty repository, so whatever it lists can only have come from
        // the file.
        PresetManager importer(&imported, importing, settings, &resolver, registry);
        ASSERT_TRUE(importer.loadPresets(nullptr, url));
        ASSERT_EQ(imported.presets.size(), size_t(settings->maxPresetCount()));
        // One row is enough, since every preset was created from the same channel object.
        EXPECT_EQ(QJsonDocument::fromJson(importing->rows.begin()->second.data).object(), channel);
    }
}
