/*
 * Exercises the preset manager against a fake repository and a listener that records what it
 * hears. Most tests put presets in place through the manager or the fixture's storeAndLoad, make
 * one change, then compare three views: the rows in the repository, the listener's events, and the
 * preset objects the listener holds. The listener's list follows the events, so a preset heard as
 * removed and then added moves to its end. Row ids come from the repository and start at 1 in
 * these tests, while order values count from 0, so the two must not be mixed up.
 */
#include "tests/support/QStringPrinter.h"

#include "core/console/ConsoleSettings.h"
#include "core/console/ICopyableChannel.h"
#include "core/console/NotificationCenter.h"
#include "core/io/SocketRegistry.h"
#include "core/session/BusChannelSerializer.h"
#include "core/session/ControlGroupSerializer.h"
#include "core/session/InputChannelSerializer.h"
#include "core/session/Preset.h"
#include "core/session/PresetManager.h"
#include "tests/core/session/PresetManagerFixture.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::ICopyableChannel;
using Kestrune::Core::IPreset;
using Kestrune::Core::NotificationCenter;
using Kestrune::Core::PresetCreationScope;
using Kestrune::Core::PresetManager;
using Kestrune::Core::PresetType;

namespace {

// A channel with none of the preset facets, as a solo channel is.
struct SoloSource : ICopyableChannel
{
    KestruneCore::ChannelType type() const override { return KestruneCore::ChannelType::Solo; }
    QString name() const override { return QStringLiteral("Solo"); }
    ChannelMode stereoMode() const override { return ChannelMode::Mono; }
    float faderGain() const override { return 0.0f; }
    bool muted() const override { return false; }
    ChannelCopyScope scope() const override { return ChannelCopyScope::ForSoloChannel(); }
};

} // namespace

// The sub type packs two values: the channel type in the low byte and, for a bus channel, the bus
// mode in the byte above. Mode 1 on type 1 gives 1 * 256 + 1 = 257, mode 2 on type 3 gives 2 * 256
// + 3 = 515, and mode 3 on type 4 gives 3 * 256 + 4 = 772. The low byte therefore changes with the
// mode too, although the JSON root stays busChannel.
TEST_F(PresetManagerFixture, TheSubTypeIsTheChannelTypeWithTheBusModeOfABusChannelAbove)
{
    const struct
    {
        const char* json;
        quint16 subType;
        const char* root;
    } cases[] = {
        {R"({"inputChannel": {"name": "In"}})", 0, "inputChannel"},
        {R"({"controlGroupChannel": {"name": "CG"}})", 2, "controlGroupChannel"},
        {R"({"busChannel": {"name": "Aux", "busMode": 0}})", 1, "busChannel"},
        {R"({"busChannel": {"name": "Group", "busMode": 1}})", 257, "busChannel"},
        {R"({"busChannel": {"name": "Master", "busMode": 2}})", 515, "busChannel"},
        {R"({"busChannel": {"name": "Matrix", "busMode": 3}})", 772, "busChannel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto channel = source(c.json);
        // Asserted rather than expected, because the next line dereferences it.
        ASSERT_TRUE(channel);
        EXPECT_EQ(PresetManager::extractChannelPresetSubType(*channel), c.subType);
        manager.create(QStringLiteral("p"), QStringLiteral("g"), QStringLiteral("n"),
                       PresetCreationScope::EqualiserScope, *channel);
        // Calling back() on an empty vector is undefined, so a create that added nothing has to
        // end the test here.
        ASSERT_FALSE(listener.presets.empty());
        IPreset* made = listener.presets.back();
        EXPECT_EQ(made->subType(), c.subType);
        EXPECT_EQ(made->type(), PresetType::Channel);
        EXPECT_EQ(made->creationScope(), PresetCreationScope::EqualiserScope);
        // Stored as compact JSON text of the channel preset object.
        const QByteArray stored = repository->rows.at(PresetManager::getPresetId(made)).data;
        // Indented JSON would contain line breaks, so their absence shows the compact form was
        // written.
        EXPECT_FALSE(stored.contains('\n'));
        // Comparing the whole key list also proves that nothing else is stored beside the channel
        // object.
        EXPECT_EQ(QJsonDocument::fromJson(stored).object().keys(), QStringList{c.root});
        // The sub type is kept in the row as well as in the preset object, and the two have to
        // agree.
        EXPECT_EQ(repository->rows.at(PresetManager::getPresetId(made)).preset.subType, c.subType);
    }
}

TEST_F(PresetManagerFixture, AChannelOfNoPresetKindStoresNothingAndRaisesNoNotice)
{
    // The notification centre is one shared instance, but a spy counts only what is emitted after
    // it is made, so notices raised by earlier tests do not show up here.
    QSignalSpy limit(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReached);
    LogCapture logs;
    manager.create(QStringLiteral("p"), QString(), QString(), PresetCreationScope::ChannelScope, SoloSource());
    // An unsupported source is reported in the log alone. The limit notice has to stay silent,
    // since the list is not full.
    EXPECT_TRUE(logs.contains(QtWarningMsg, QStringLiteral("Unable to create preset. The channel type is not supported.")));
    EXPECT_TRUE(repository->rows.empty());
    EXPECT_TRUE(listener.events.isEmpty());
    EXPECT_EQ(limit.count(), 0);
}

TEST_F(PresetManagerFixture, TheLimitStopsTheTwoHundredAndFiftyFirstPresetWithOneNotice)
{
    QSignalSpy limit(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReached);
    // One below the limit, so that the next create is the last to succeed and the one after it is
    // the first to be refused.
    storeAndLoad(249);
    const auto channel = source(R"({"inputChannel": {"name": "In"}})");
    manager.create(QStringLiteral("last"), QString(), QString(), PresetCreationScope::ChannelScope, *channel);
    EXPECT_EQ(repository->rows.size(), 250u);
    EXPECT_EQ(listener.presets.size(), 250u);
    // The order is the number of presets held before the add. With 249 already there, the 250th
    // gets 249.
    EXPECT_EQ(listener.presets.back()->order(), 249);
    // Reaching the limit raises no notice; only trying to go past it does.
    EXPECT_EQ(limit.count(), 0);

    manager.create(QStringLiteral("over"), QString(), QString(), PresetCreationScope::ChannelScope, *channel);
    EXPECT_EQ(repository->rows.size(), 250u);
    EXPECT_EQ(listener.presets.size(), 250u);
    // The count has to be exactly one before the arguments of that emission can be read on the
    // next line.
    ASSERT_EQ(limit.count(), 1);
    // The signal carries the limit itself, not the count that was attempted, which would be 251.
    EXPECT_EQ(limit.at(0).at(0).value<quint16>(), 250);
    // This overload takes the content as a JSON object and returns a status, so a full list can be
    // told apart from a row that was not stored.
    EXPECT_EQ(manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "x", "", "", QJsonObject()),
              PresetManager::PresetLimitReached);
}

// A refused row must not leave a preset behind in the manager, because that preset would have no
// stored content. The failure is logged once and answered with its own status, PresetNotStored, so
// that a caller does not take it for a full list.
TEST_F(PresetManagerFixture, ARowTheSessionFileDoesNotMakeAddsNoPresetAndIsNoLimit)
{
    QSignalSpy limit(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReached);
    repository->refuseCreation = true;
    LogCapture logs;
    const auto channel = source(R"({"inputChannel": {"name": "In"}})");
    manager.create(QStringLiteral("lost"), QString(), QString(), PresetCreationScope::ChannelScope, *channel);
    EXPECT_TRUE(listener.events.isEmpty());
    EXPECT_EQ(limit.count(), 0);
    // Counted before the second create below, so the single warning belongs to the first attempt.
    EXPECT_EQ(logs.messages(QtWarningMsg).size(), 1);
    EXPECT_EQ(manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "x", "", "", QJsonObject()),
              PresetManager::PresetNotStored);
}

TEST_F(PresetManagerFixture, ASessionLoadReplacesTheListInAscendingIdOrder)
{
    // This preset exists in the manager before the load, so the test can see that the load drops
    // it.
    manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "old", "", "", QJsonObject());
    // Emptying the rows directly goes round the manager, which still holds the old preset until
    // the session is loaded.
    repository->rows.clear();
    // Stored out of order on purpose: 7, 3, 12 has to come back as 3, 7, 12.
    repository->store(7, "seven");
    repository->store(3, "three");
    repository->store(12, "twelve");
    // Forgets the event of the old preset, so the comparison below starts with what the load
    // itself raises.
    listener.events.clear();

    manager.onLoadSession();
    // The list is announced as cleared before the first add, so a listener never mixes presets of
    // two sessions.
    EXPECT_EQ(listener.events, QStringList({"cleared", "added three", "added seven", "added twelve"}));
    ASSERT_EQ(listener.presets.size(), 3u);
    const quint64 ids[] = {3, 7, 12};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PresetManager::getPresetId(listener.presets[i]), ids[i]);
        // Orders are given afresh as 0, 1, 2 and do not follow the gaps between the ids.
        EXPECT_EQ(listener.presets[i]->order(), i);
    }
}

// A rename changes the stored row first and the preset object with it, but creates no new preset.
// Listeners hear it as a removal under the old name followed by an addition under the new one,
// both with the same pointer, so a pointer kept from before the rename stays usable.
TEST_F(PresetManagerFixture, RenamingKeepsIdAndPlaceAndIsHeardAsRemovedThenAdded)
{
    storeAndLoad(3);
    IPreset* second = listener.presets[1];
    const quint64 id = PresetManager::getPresetId(second);
    listener.events.clear();
    listener.pointers.clear();

    manager.update(second, QStringLiteral("renamed"));
    EXPECT_EQ(listener.events, QStringList({"removed preset 1", "added renamed"}));
    // The same object in both events is what separates a rename from a replacement of the content,
    // which yields another preset.
    EXPECT_EQ(listener.pointers, std::vector<IPreset*>({second, second}));
    EXPECT_EQ(PresetManager::getPresetId(second), id);
    // The listener's list has moved the preset to its end, but the order kept in the preset is
    // still 1.
    EXPECT_EQ(second->order(), 1);
    EXPECT_EQ(repository->rows.at(id).preset.name, "renamed");

    // A refused row update changes nothing and is not heard.
    repository->refuseUpdate = true;
    listener.events.clear();
    manager.update(second, QStringLiteral("again"));
    // The name in memory must not run ahead of the row, or the two would differ until the next
    // load.
    EXPECT_EQ(second->name(), "renamed");
    EXPECT_TRUE(listener.events.isEmpty());
}

// The comparison covers the whole name and is case sensitive, so neither "drums" nor "Drums 2" is
// touched.
TEST_F(PresetManagerFixture, RenamingAGroupMatchesItsNameExactly)
{
    const char* groups[] = {"Drums", "drums", "Drums 2", "Drums"};
    for (const char* group : groups)
        manager.create(PresetType::Channel, 0, PresetCreationScope::Dyn1Scope, group, group, "", QJsonObject());
    manager.renameGroup(QStringLiteral("Drums"), QStringLiteral("Kit"));
    QStringList after;
    for (IPreset* preset : listener.presets)
        after << preset->group();
    // Both renamed presets were removed and added again, which puts them behind the two that
    // stayed: Drums, drums, Drums 2, Drums becomes drums, Drums 2, Kit, Kit.
    EXPECT_EQ(after, QStringList({"drums", "Drums 2", "Kit", "Kit"}));
    EXPECT_EQ(listener.presets[2]->creationScope(), PresetCreationScope::Dyn1Scope);
}

// New content is stored as a new row, and the old row goes. The name carries over from the preset,
// while sub type and scope come from the call. Code that holds the old pointer or id has to take
// up the new ones after such an update.
TEST_F(PresetManagerFixture, ReplacingTheContentGivesANewPresetAtTheEnd)
{
    storeAndLoad(3);
    IPreset* first = listener.presets[0];
    // Renamed first, so that the name found later can only have come from the preset as it was in
    // memory, not from the row as first stored.
    manager.update(first, QStringLiteral("renamed"));
    const auto channel = source(R"({"busChannel": {"name": "Group", "busMode": 1}})");
    manager.update(first, PresetCreationScope::Dyn2Scope, *channel);

    ASSERT_EQ(listener.presets.size(), 3u);
    IPreset* replaced = listener.presets.back();
    EXPECT_EQ(replaced->name(), "renamed");
    EXPECT_EQ(replaced->subType(), 257);
    EXPECT_EQ(replaced->creationScope(), PresetCreationScope::Dyn2Scope);
    // Two presets remain once the old one is out, so the new one takes 2 as its order.
    EXPECT_EQ(replaced->order(), 2);
    // Ids 1 to 3 were in use, so the new row gets 4; the freed id 1 is not handed out again.
    EXPECT_EQ(PresetManager::getPresetId(replaced), 4u);
    EXPECT_EQ(repository->rows.count(1), 0u);

    // From a channel of no preset kind the preset stays as it was.
    LogCapture logs;
    manager.update(replaced, PresetCreationScope::ChannelScope, SoloSource());
    // The same pointer shows that the source is judged before the old preset is given up. Removing
    // first would lose the preset whenever the source turned out to be unsupported.
    EXPECT_EQ(listener.presets.back(), replaced);
    EXPECT_EQ(repository->rows.count(4), 1u);
    EXPECT_TRUE(logs.contains(QtWarningMsg, QStringLiteral("Unable to create preset. The channel type is not supported.")));
}

TEST_F(PresetManagerFixture, RemovingTakesOutTheRowAndLeavesTheOthersTheirOrder)
{
    storeAndLoad(3);
    IPreset* middle = listener.presets[1];
    manager.remove(middle);
    EXPECT_EQ(listener.events.last(), "removed preset 1");
    // The second preset is named "preset 1" but has row id 2, since names count from 0 and ids
    // from 1.
    EXPECT_EQ(repository->rows.count(2), 0u);
    // The former third preset now sits at index 1 and keeps order 2, so orders may have gaps after
    // a removal.
    EXPECT_EQ(listener.presets[1]->order(), 2);
    // The next one takes the count as its order, which another preset holds already.
    manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "new", "", "", QJsonObject());
    EXPECT_EQ(listener.presets.back()->order(), 2);

    // A pointer the manager does not hold changes nothing.
    Kestrune::Core::Preset stranger(99, 0, PresetType::Channel, 0, PresetCreationScope::ChannelScope, "x", "", "",
                                    repository, nullptr, nullptr);
    // The fake logs the calls it gets. An unchanged log shows that the manager turned both
    // pointers away before reaching the repository.
    const QStringList before = repository->calls;
    manager.remove(&stranger);
    manager.remove(nullptr);
    EXPECT_EQ(repository->calls, before);
}

// What a preset yields as a copy source depends on its type and on the root key of its stored
// JSON. Creation accepts content it cannot use later, so the last three presets are made without
// complaint and only answer null when asked for a channel.
TEST_F(PresetManagerFixture, APresetBecomesTheCopySourceItsStoredKindNames)
{
    manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "in", "", "",
                   PresetTestData::object(R"({"inputChannel": {"name": "Kick", "gain": -4}})"));
    manager.create(PresetType::Channel, 257, PresetCreationScope::ChannelScope, "bus", "", "",
                   PresetTestData::object(R"({"busChannel": {"name": "Grp", "busMode": 1}})"));
    manager.create(PresetType::Channel, 2, PresetCreationScope::ChannelScope, "cg", "", "",
                   PresetTestData::object(R"({"controlGroupChannel": {"name": "CG"}})"));
    // Holds a valid input channel, so the null answer below can only come from the preset type.
    manager.create(PresetType::GraphicEq, 0, PresetCreationScope::ChannelScope, "geq", "", "",
                   PresetTestData::object(R"({"inputChannel": {"name": "Kick"}})"));
    // Has the right type but a root key that names no known channel kind.
    manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "odd", "", "",
                   PresetTestData::object(R"({"effect": {}})"));
    // The cast makes a type value from a plain number, to show that such a value is answered with
    // null as well.
    manager.create(static_cast<PresetType>(70), 0, PresetCreationScope::ChannelScope, "unknown", "", "",
                   PresetTestData::object(R"({"inputChannel": {"name": "Kick"}})"));

    const auto input = listener.presets[0]->channelPreset();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->type(), KestruneCore::ChannelType::Input);
    EXPECT_EQ(input->name(), "Kick");
    EXPECT_EQ(input->faderGain(), -4.0f);
    const auto bus = listener.presets[1]->channelPreset();
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->type(), KestruneCore::ChannelType::Bus);
    const auto group = listener.presets[2]->channelPreset();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->type(), KestruneCore::ChannelType::ControlGroup);
    // Covers the three presets made last, at indexes 3 to 5; the name in the message tells which
    // one failed.
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_FALSE(listener.presets[i]->channelPreset()) << listener.presets[i]->name().toStdString();

    // Settings that can no longer be read answer null too.
    repository->rows.at(PresetManager::getPresetId(listener.presets[0])).data.clear();
    // This preset gave a channel a moment ago, so a null answer now shows that the settings are
    // read from the repository on every call and not kept.
    EXPECT_FALSE(listener.presets[0]->channelPreset());
}

TEST_F(PresetManagerFixture, APresetIsFoundThroughItsInterfaceAndOnlyPresetsHaveAnId)
{
    manager.create(PresetType::Channel, 0, PresetCreationScope::ChannelScope, "p", "", "", QJsonObject());
    auto* preset = dynamic_cast<Kestrune::Core::Preset*>(listener.presets[0]);
    ASSERT_TRUE(preset);
    // Goes from a plain QObject to the interface through Qt's meta-object system rather than C++
    // type information, and must arrive at the very pointer the listener was given.
    EXPECT_EQ(qobject_cast<IPreset*>(static_cast<QObject*>(preset)), listener.presets[0]);
    // Null answers with all 64 bits set, not 0, so the result must be compared with that value
    // before it is used as a row id.
    EXPECT_EQ(PresetManager::getPresetId(nullptr), ~quint64(0));
}
