/*
 * Checks the models that show presets to the interface: groups in order of appearance, an ordered
 * model over them sorted by name, and the presets inside each group. Most changes go through the
 * real core preset manager, which reports them to the groups model, and the tests then compare
 * names, rows and signals. Several tests also pin down lifetimes: a group or wrapper taken out of
 * a model outlives the call that removed it, whereas a session load deletes them at once. Raw
 * pointers to wrappers therefore hold only as long as the step under test allows.
 */
#include "tests/ui/presets/PresetModelsFixture.h"

#include "core/session/IPreset.h"
#include "tests/support/FakePreset.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/support/ui/QtPrinters.h"
#include "ui/presets/PresetManager.h"
#include "ui/scene/ConsoleColors.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

using Kestrune::Core::PresetType;
using Kestrune::UI::OrderedPresetGroupModel;
using Kestrune::UI::Preset;
using Kestrune::UI::PresetGroup;
using Kestrune::UI::PresetGroupsModel;

namespace {

class PresetModelsTest : public PresetModelsFixture
{
protected:
    // Objects released with deleteLater go away only when their event is delivered. No event loop
    // runs in these tests, so a test that expects the deletion has to deliver it by hand.
    static void deleteReleasedObjects() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Both checkers follow their model through every test of this class. As members of the derived
    // class they are created after the models of the fixture and destroyed before them.
    ModelChecker groupsChecker{&groups, ModelChecker::RoleTypes::Free};
    ModelChecker orderedChecker{&ordered, ModelChecker::RoleTypes::Free};
};

TEST_F(PresetModelsTest, ANewPresetGoesBeforeThoseOfTheSameNameWhateverTheirCase)
{
    add(QStringLiteral("beta"), QStringLiteral("Vocals"));
    PresetGroup* group = groupNamed(QStringLiteral("Vocals"));
    ASSERT_NE(group, nullptr);
    ModelChecker checker(group, ModelChecker::RoleTypes::Free);
    // Created after beta went in, so only the two later presets are counted.
    QSignalSpy counted(group, &PresetGroup::countChanged);
    QSignalSpy inserted(group, &PresetGroup::rowsInserted);

    add(QStringLiteral("Alpha"), QStringLiteral("Vocals"));
    add(QStringLiteral("alpha"), QStringLiteral("Vocals"));

    // Names are compared without regard to case, and a new preset goes before its equals: alpha,
    // added last, stands above Alpha, and both stand above beta.
    EXPECT_EQ(namesIn(*group), (QStringList{"alpha", "Alpha", "beta"}));
    EXPECT_EQ(group->property("count").toInt(), 3);
    EXPECT_EQ(counted.count(), 2);
    ASSERT_EQ(inserted.count(), 2);
    // Both went in at the top.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 0);
    // 257 is Qt::UserRole + 1, the one role of the model.
    EXPECT_EQ(group->roleNames(), (QHash<int, QByteArray>{{257, "modelData"}}));
    EXPECT_EQ(group->index(2).data(257).value<Preset*>(), group->itemAt(2));
    // With three rows 3 is the first index past the end; both sides of the range give null.
    EXPECT_EQ(group->itemAt(3), nullptr);
    EXPECT_EQ(group->itemAt(-1), nullptr);
    // The group owns its wrappers. Having a parent also keeps the QML engine from taking ownership
    // of a wrapper that itemAt returns to it.
    EXPECT_EQ(group->itemAt(0)->parent(), group);
}

TEST_F(PresetModelsTest, GroupsAreFoundByExactNameAndListedInOrderOfAppearanceOrByName)
{
    QSignalSpy orderedInserts(&ordered, &OrderedPresetGroupModel::rowsInserted);
    add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("di"), QStringLiteral("bass"));
    add(QStringLiteral("snare"), QStringLiteral("Drums"));
    add(QStringLiteral("tom"), QStringLiteral("drums"));

    EXPECT_EQ(groupNames(groups), (QStringList{"Drums", "bass", "drums"}));
    // Names that differ only in case are equal and keep the order in which they appeared.
    EXPECT_EQ(groupNames(ordered), (QStringList{"bass", "Drums", "drums"}));
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Drums"))), (QStringList{"kick", "snare"}));
    // Four presets but three groups: snare joined the existing Drums and added no row.
    EXPECT_EQ(orderedInserts.count(), 3);

    // An added group takes its place at once.
    add(QStringLiteral("pad"), QStringLiteral("Analog"));
    EXPECT_EQ(groupNames(groups), (QStringList{"Drums", "bass", "drums", "Analog"}));
    EXPECT_EQ(groupNames(ordered), (QStringList{"Analog", "bass", "Drums", "drums"}));

    EXPECT_EQ(groups.count(), 4);
    EXPECT_EQ(ordered.count(), 4);
    EXPECT_EQ(ordered.itemAt(1), groupNamed(QStringLiteral("bass")));
    EXPECT_EQ(groups.itemAt(3), groupNamed(QStringLiteral("Analog")));
    // The four groups have rows 0 to 3, so these are the nearest indexes outside the range.
    for (int missing : {-1, 4}) {
        EXPECT_EQ(groups.itemAt(missing), nullptr);
        EXPECT_EQ(ordered.itemAt(missing), nullptr);
    }
    EXPECT_EQ(groups.roleNames(), (QHash<int, QByteArray>{{257, "modelData"}, {258, "name"}}));
    EXPECT_EQ(groups.index(0).data(257).value<PresetGroup*>(), groupNamed(QStringLiteral("Drums")));
}

TEST_F(PresetModelsTest, ARenamedGroupTakesItsPlaceInTheOrder)
{
    add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("di"), QStringLiteral("bass"));
    PresetGroup* drums = groupNamed(QStringLiteral("Drums"));
    QSignalSpy renamed(drums, &PresetGroup::nameChanged);

    drums->setName(QStringLiteral("Alpha drums"));
    // The same name once more, which must not signal again.
    drums->setName(QStringLiteral("Alpha drums"));

    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(groupNames(groups), (QStringList{"Alpha drums", "bass"}));
    // Drums stood after bass here and moves ahead of it under its new name. The groups model keeps
    // its order of appearance, so its row 0 stays where it was.
    EXPECT_EQ(groupNames(ordered), (QStringList{"Alpha drums", "bass"}));
    EXPECT_EQ(ordered.itemAt(0), drums);
}

TEST_F(PresetModelsTest, TheLastPresetOfAGroupTakesTheGroupWithIt)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("di"), QStringLiteral("bass"));
    // A guarded pointer, which turns null when the group is deleted and so tells removal from the
    // model apart from deletion.
    QPointer<PresetGroup> drums = groupNamed(QStringLiteral("Drums"));
    QSignalSpy removed(&groups, &PresetGroupsModel::rowsRemoved);

    core->remove(kick->asCoreObject());

    ASSERT_EQ(removed.count(), 1);
    // Argument 1 of rowsRemoved is the first removed row; Drums appeared first and stood at 0.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(groupNames(groups), QStringList{"bass"});
    EXPECT_EQ(groupNames(ordered), QStringList{"bass"});
    // Released later, not at once: a view may still be handling one of its signals.
    ASSERT_FALSE(drums.isNull());
    deleteReleasedObjects();
    EXPECT_TRUE(drums.isNull());
}

// Calls the listener side of the model directly with presets it does not hold. The first names a
// group that is not listed. The second has the same name and group as the listed kick but is
// another object, so a removal must go by identity and not by name.
TEST_F(PresetModelsTest, RemovingAPresetOfNoListedGroupChangesNothing)
{
    add(QStringLiteral("kick"), QStringLiteral("Drums"));
    QSignalSpy removed(&groups, &PresetGroupsModel::rowsRemoved);
    FakePreset stray(QStringLiteral("kick"), QStringLiteral("Elsewhere"));
    FakePreset unlisted(QStringLiteral("kick"), QStringLiteral("Drums"));
    QSignalSpy counted(groupNamed(QStringLiteral("Drums")), &PresetGroup::countChanged);

    groups.presetRemoved(&stray);
    groups.presetRemoved(&unlisted);

    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(counted.count(), 0);
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Drums"))), QStringList{"kick"});
}

TEST_F(PresetModelsTest, APresetMovedToAnotherGroupTakesItsNewPlace)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("bass drum"), QStringLiteral("Low end"));
    // The test goes on with the core preset, as it stays the same object through the updates
    // below, while a changed preset can be listed anew with another wrapper.
    Kestrune::Core::IPreset* coreKick = kick->asCoreObject();

    // A renamed preset keeps its group and moves within it.
    core->update(coreKick, QStringLiteral("a kick"));
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Drums"))), QStringList{"a kick"});

    core->update(coreKick, QStringLiteral("kick"), QStringLiteral("Low end"),
                 Kestrune::Core::PresetCreationScope::ChannelScope);
    // kick was the only preset of Drums, so the move takes that group away.
    EXPECT_EQ(groupNames(groups), QStringList{"Low end"});
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Low end"))), (QStringList{"bass drum", "kick"}));

    // A group rename moves every preset of the group, creating the new group as needed.
    core->renameGroup(QStringLiteral("Low end"), QStringLiteral("Bottom"));
    // Low end loses its last preset in the course of the rename and leaves the list.
    EXPECT_EQ(groupNames(groups), QStringList{"Bottom"});
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Bottom"))), (QStringList{"bass drum", "kick"}));
}

TEST_F(PresetModelsTest, ASessionLoadEmptiesTheModelAndDeletesEveryGroup)
{
    add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("di"), QStringLiteral("bass"));
    QPointer<PresetGroup> drums = groupNamed(QStringLiteral("Drums"));
    QPointer<Preset> kick = find(QStringLiteral("kick"), QStringLiteral("Drums"));
    QSignalSpy reset(&groups, &PresetGroupsModel::modelReset);
    repository->rows.clear();
    // Stored straight into the repository, past the core, so pad can reach the model only through
    // the load.
    repository->store(40, QStringLiteral("pad"), QByteArrayLiteral("{}"), QStringLiteral("Keys"));

    core->onLoadSession();

    // The old content goes in one reset and not row by row; pad is added afterwards.
    EXPECT_EQ(reset.count(), 1);
    // Null without delivering any deferred deletion: a load deletes groups and their presets
    // directly, unlike the removal of a single group.
    EXPECT_TRUE(drums.isNull());
    EXPECT_TRUE(kick.isNull());
    EXPECT_EQ(groupNames(groups), QStringList{"Keys"});
    EXPECT_EQ(groupNames(ordered), QStringList{"Keys"});
}

TEST_F(PresetModelsTest, AWrapperOfARemovedPresetReadsAsNoPreset)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    // A second preset keeps the group alive when kick is removed.
    add(QStringLiteral("snare"), QStringLiteral("Drums"));
    PresetGroup* drums = groupNamed(QStringLiteral("Drums"));
    kick->setSelected(true);
    QPointer<Preset> held = kick;
    Kestrune::UI::PresetManager manager(core);

    // The core destroys its preset right after reporting it removed.
    manager.remove(kick);

    // The wrapper outlives its core preset and must not reach for it any more: text reads as
    // empty, the colour as invalid and the core object as null.
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(held->parent(), drums);
    EXPECT_EQ(namesIn(*drums), QStringList{"snare"});
    EXPECT_EQ(held->asCoreObject(), nullptr);
    EXPECT_FALSE(held->asChannelCopyable());
    EXPECT_EQ(held->name(), QString());
    EXPECT_EQ(held->group(), QString());
    EXPECT_EQ(held->notes(), QString());
    EXPECT_FALSE(held->color().isValid());
    // Nothing more reaches the core through it.
    const auto calls = repository->calls;
    manager.remove(held);
    manager.renamePreset(held, QStringLiteral("ghost"));
    EXPECT_EQ(repository->calls, calls);
}

// Compares colours with those of the shared ConsoleColors for a table of sub types. The low byte
// picks the kind in these cases, and the high byte matters only where the low byte is 1: 0x0001
// gives colour 6, but 0x0101 and 0x0201 give 5. 0x0006 and 0x00FF have no colour, yet the preset
// is still listed.
TEST_F(PresetModelsTest, PresetsShowTheCoreValuesAndTheColourOfTheirChannelKind)
{
    const ConsoleColors& colors = *ConsoleColors::instance();
    const struct
    {
        quint16 subType;
        QColor colour;
    } cases[] = {
        {0x0000, colors.channelColor(3)}, {0x0001, colors.channelColor(6)}, {0x0100, colors.channelColor(3)},
        {0x0101, colors.channelColor(5)}, {0x0201, colors.channelColor(5)}, {0x0002, colors.channelColor(4)},
        {0x0003, colors.channelColor(7)}, {0x0203, colors.channelColor(7)}, {0x0004, colors.channelColor(8)},
        {0x0005, colors.channelColor(9)}, {0x0006, QColor()},              {0x00FF, QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subType);
        // A name of its own for each case, for instance "sub 257" for 0x0101, as add returns the
        // first preset of that name in the group.
        const QString name = QStringLiteral("sub %1").arg(c.subType);
        Preset* preset = add(name, QStringLiteral("Kinds"), c.subType);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->property("color").value<QColor>(), c.colour);
    }
    // Sub type 0 would give a channel preset colour 3; for other types the sub type must not lead
    // to a colour.
    for (PresetType type : {PresetType::GraphicEq, PresetType::Effect}) {
        Preset* preset = add(QStringLiteral("type %1").arg(int(type)), QStringLiteral("Other"), 0, type);
        ASSERT_NE(preset, nullptr);
        EXPECT_FALSE(preset->color().isValid());
        EXPECT_EQ(preset->property("type").toInt(), int(type));
    }

    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    // Type, scope and notes are those that the fixture's add fills in by default.
    EXPECT_EQ(kick->property("type").value<Preset::PresetType>(), Preset::Channel);
    EXPECT_EQ(kick->property("creationScope").value<Preset::PresetCreationScope>(), Preset::EqualiserScope);
    EXPECT_EQ(kick->property("name").toString(), QStringLiteral("kick"));
    EXPECT_EQ(kick->property("group").toString(), QStringLiteral("Drums"));
    EXPECT_EQ(kick->property("notes").toString(), QStringLiteral("notes of kick"));
}

TEST_F(PresetModelsTest, SelectionNameAndFoldingSignalOnlyChanges)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    PresetGroup* drums = groupNamed(QStringLiteral("Drums"));
    EXPECT_FALSE(kick->selected());
    EXPECT_TRUE(drums->expanded());
    QSignalSpy selected(kick, &Preset::selectedChanged);
    QSignalSpy expanded(drums, &PresetGroup::expandedChanged);
    QSignalSpy named(drums, &PresetGroup::nameChanged);

    // The wrapper starts unselected, so only the first true and the first false are changes, which
    // makes 2.
    for (bool value : {true, true, false, false})
        kick->setProperty("selected", value);
    // A group starts expanded: the first false folds it, the second changes nothing and true
    // unfolds it, again 2.
    for (bool value : {false, false, true})
        drums->setProperty("expanded", value);
    drums->setName(QStringLiteral("Drums"));

    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(expanded.count(), 2);
    EXPECT_EQ(named.count(), 0);
}

} // namespace
