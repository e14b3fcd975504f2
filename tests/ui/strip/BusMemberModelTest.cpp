/*
 * Checks the list of members that feed a bus, from the core sends up to the rows a strip shows. A
 * base model holds one facade per member, and a filtering model on top hides members that are not
 * enabled. Tests change a send in the core and expect the facade, its signals and the visible rows
 * to follow without a refresh. For an aux bus, being enabled depends on both the switch and the
 * level, while for a group only the switch counts. Helpers look in the base model when a hidden
 * member is needed and in the filtered one for what the user sees.
 */
#include "core/console/Bus.h"
#include "tests/support/ScriptedBusMember.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/strip/BusStripFixture.h"
#include "ui/strip/GroupMember.h"
#include "ui/strip/GroupMembersBaseModel.h"
#include "ui/strip/GroupMembersModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using KestruneCore::ChannelBusSendPosition;
using UserInterface::GroupMember;
using UserInterface::GroupMembersModel;

namespace {

class BusMemberModelTest : public BusStripFixture
{
protected:
    // Naming the first two inputs lets the tests find their members by name and not by a row
    // number.
    BusMemberModelTest()
    {
        input(0)->setName(QStringLiteral("Kick"));
        input(1)->setName(QStringLiteral("Snare"));
    }

    // A null owner is not expected here: the fixture's owner becomes the parent and so decides how
    // long the model lives.
    GroupMembersModel* membersOf(int busId)
    {
        return memberModels.createGroupMembersModelFor(busChannel(busId)->busMembers(), owner);
    }

    // The member facade of the channel with that name, whether shown or not.
    static GroupMember* memberNamed(GroupMembersModel* model, const QString& name)
    {
        // The search goes through the unfiltered model, since most tests need the facade of a
        // member while it is still off. It compares role 258, the name, and returns role 257, the
        // facade, or null when no member has that name.
        QAbstractItemModel* base = model->sourceModel();
        for (int row = 0; row < base->rowCount(); ++row) {
            const QModelIndex index = base->index(row, 0);
            if (base->data(index, 258).toString() == name)
                return base->data(index, 257).value<GroupMember*>();
        }
        return nullptr;
    }

    // Reads the filtered rows in their order, so a comparison checks both which members show and
    // how they are sorted.
    static QStringList shownNames(GroupMembersModel* model)
    {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->data(model->index(row, 0), 258).toString();
        return names;
    }
};

} // namespace

TEST_F(BusMemberModelTest, RolesShowEachMemberOfTheBusInTheCoreOrder)
{
    GroupMembersModel* model = membersOf(0);
    QAbstractItemModel* base = model->sourceModel();
    ModelChecker baseCheck(base, ModelChecker::RoleTypes::Free);
    ModelChecker proxyCheck(model, ModelChecker::RoleTypes::Free);

    const QHash<int, QByteArray> roles = base->roleNames();
    EXPECT_EQ(roles.value(257), QByteArray("modeldata"));
    EXPECT_EQ(roles.value(258), QByteArray("name"));
    EXPECT_EQ(roles.value(259), QByteArray("memberEnabled"));
    EXPECT_EQ(roles.value(260), QByteArray("gain"));
    EXPECT_EQ(base->rowCount(), busChannel(0)->busMembers()->count());
    // Role 261 is one past the last known role, and the row below is one past the last member.
    // Both must give an invalid value.
    EXPECT_FALSE(base->data(base->index(0, 0), 261).isValid());
    EXPECT_FALSE(base->data(base->index(base->rowCount(), 0), 257).isValid());

    // Nothing feeds a fresh aux bus.
    EXPECT_TRUE(model->filterDisabledMembers());
    EXPECT_EQ(model->rowCount(), 0);

    // The level is set before the switch, so the member is above the bottom of its range when it
    // is turned on and can appear in the filtered list.
    inputSend(0, 0)->setGain(-12.0f);
    inputSend(0, 0)->setEnabled(true);
    inputSend(0, 0)->setBusSendPosition(ChannelBusSendPosition::PreFade);
    ASSERT_EQ(shownNames(model), QStringList{"Kick"});
    const QModelIndex shown = model->index(0, 0);
    EXPECT_TRUE(model->data(shown, 259).toBool());
    EXPECT_FLOAT_EQ(model->data(shown, 260).toFloat(), -12.0f);
    auto* member = model->data(shown, 257).value<GroupMember*>();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->position(), KestruneTypes::Bus_PreFade);
    EXPECT_EQ(member->parent(), owner);
}

TEST_F(BusMemberModelTest, AnAuxMemberAtTheBottomOfItsLevelIsOffAndHidden)
{
    GroupMembersModel* model = membersOf(0);
    GroupMember* kick = memberNamed(model, QStringLiteral("Kick"));
    ASSERT_NE(kick, nullptr);
    // The switch stays on for the whole test, so the level alone decides whether the member counts
    // as enabled.
    inputSend(0, 0)->setEnabled(true);

    struct Case
    {
        float gain;
        bool enabled;
    };
    // The limit itself counts as off: -150 hides the member and -149.9 shows it. Going back to
    // -150 in between checks that a visible member is hidden again, not only that a hidden one
    // appears.
    for (const Case& c : {Case{-150.0f, false}, Case{-149.9f, true}, Case{-150.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.gain);
        inputSend(0, 0)->setGain(c.gain);
        EXPECT_EQ(kick->enabled(), c.enabled);
        EXPECT_EQ(shownNames(model).contains(QStringLiteral("Kick")), c.enabled);
    }
}

// A group or master member is at unity: only its switch counts, whatever level it reports.
TEST(GroupMemberTest, AGroupMemberFollowsItsSwitchAlone)
{
    struct Case
    {
        bool toGroup;
        bool on;
        float gain;
        bool enabled;
    };
    // A member is enabled when it is on and either feeds a group or has a level above -150. The
    // first and third rows differ only in the group flag at -150 and give true and false. The
    // second row shows that a switched-off member stays off even at 0 dB.
    const Case cases[] = {{true, true, -150.0f, true},   {true, false, 0.0f, false},  {false, true, -150.0f, false},
                          {false, true, -149.9f, true}, {false, false, -10.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toGroup << c.on << c.gain);
        ScriptedBusMember core;
        core.toGroup = c.toGroup;
        core.on = c.on;
        core.level = c.gain;
        EXPECT_EQ(GroupMember(&core).enabled(), c.enabled);
    }
}

TEST_F(BusMemberModelTest, AMemberSwitchedOnOrOffIsShownOrHiddenAtOnce)
{
    // The bus is turned into a group before its members are listed, and the sends are switched on
    // only after that.
    makeGroup(1);
    GroupMembersModel* model = membersOf(1);
    ModelChecker proxyCheck(model, ModelChecker::RoleTypes::Free);

    // Snare is switched on before Kick, yet Kick is expected first. The rows follow the order of
    // the core and not the order in which members were enabled.
    inputSend(1, 1)->setEnabled(true);
    inputSend(0, 1)->setEnabled(true);
    EXPECT_EQ(shownNames(model), (QStringList{"Kick", "Snare"}));
    // Assigned at unity, so the level reads 0 dB.
    EXPECT_TRUE(memberNamed(model, QStringLiteral("Kick"))->enabled());

    inputSend(0, 1)->setEnabled(false);
    EXPECT_EQ(shownNames(model), QStringList{"Snare"});
}

// Writing the value the filter already has signals nothing. Turning it off shows as many rows as
// the base model has, and turning it on again empties the list, because no member of this bus is
// enabled.
TEST_F(BusMemberModelTest, WithoutTheFilterEveryMemberShows)
{
    GroupMembersModel* model = membersOf(0);
    QSignalSpy flag(model, &GroupMembersModel::filterDisabledMembersChanged);

    model->setProperty("filterDisabledMembers", true);
    EXPECT_EQ(flag.count(), 0);

    model->setProperty("filterDisabledMembers", false);
    EXPECT_EQ(flag.count(), 1);
    EXPECT_EQ(model->rowCount(), model->sourceModel()->rowCount());

    model->setFilterDisabledMembers(true);
    EXPECT_EQ(flag.count(), 2);
    EXPECT_EQ(model->rowCount(), 0);
}

// Each core change must reach the facade as a new value and a signal, even while the member is
// switched off and hidden.
TEST_F(BusMemberModelTest, MemberFacadesPassOnTheCoreChanges)
{
    GroupMembersModel* model = membersOf(0);
    // The facade is fetched before the rename and kept, because a search for "Kick" would no
    // longer find it afterwards.
    GroupMember* kick = memberNamed(model, QStringLiteral("Kick"));
    ASSERT_NE(kick, nullptr);
    QSignalSpy names(kick, &GroupMember::nameChanged);
    QSignalSpy gains(kick, &GroupMember::gainChanged);
    QSignalSpy positions(kick, &GroupMember::positionChanged);
    QSignalSpy enables(kick, &GroupMember::enabledChanged);

    input(0)->setName(QStringLiteral("Kick In"));
    inputSend(0, 0)->setGain(-20.0f);
    inputSend(0, 0)->setBusSendPosition(ChannelBusSendPosition::PreMute);
    inputSend(0, 0)->setEnabled(true);

    EXPECT_EQ(kick->name(), QStringLiteral("Kick In"));
    EXPECT_EQ(names.count(), 1);
    EXPECT_FLOAT_EQ(kick->gain(), -20.0f);
    EXPECT_EQ(gains.count(), 1);
    EXPECT_EQ(kick->position(), KestruneTypes::Bus_PreMute);
    EXPECT_EQ(positions.count(), 1);
    // Leaving the bottom of the level is announced as a switch change too.
    EXPECT_EQ(enables.count(), 2);
}

// A null bus gives a model with an empty base model behind it and not a null one, so callers can
// read rows and set the filter without a special case.
TEST_F(BusMemberModelTest, AnInputChannelsModelHasNoRows)
{
    GroupMembersModel* model = memberModels.createGroupMembersModelFor(nullptr, owner);
    ModelChecker proxyCheck(model);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->sourceModel()->rowCount(), 0);
    model->setFilterDisabledMembers(false);
    EXPECT_EQ(model->rowCount(), 0);
}

// Members of a bus built from doubles keep the order they were appended in.
TEST(GroupMembersModelFactoryTest, BuildsOneFacadePerMemberInOrder)
{
    // This bus holds only the two scripted members, so row numbers and counts are known exactly.
    KestruneCore::Bus bus(0, KestruneCore::BusType::ChannelOutput);
    ScriptedBusMember first;
    ScriptedBusMember second;
    first.name = QStringLiteral("one");
    second.name = QStringLiteral("two");
    // Set directly before the model exists, so it is part of the state the model starts from. With
    // the first member left off, two members give one visible row.
    second.on = true;
    bus.append(&first);
    bus.append(&second);

    // The model factory keeps to this member factory, so it is declared first and outlives it.
    UserInterface::GroupMemberFactory members;
    UserInterface::GroupMembersModelFactory factory(&members);
    QObject owner;
    GroupMembersModel* model = factory.createGroupMembersModelFor(&bus, &owner);
    EXPECT_EQ(model->parent(), &owner);
    ASSERT_EQ(model->sourceModel()->rowCount(), 2);
    EXPECT_EQ(model->sourceModel()->data(model->sourceModel()->index(0, 0), 258).toString(), QStringLiteral("one"));
    EXPECT_EQ(model->rowCount(), 1);

    // Switched through the setter while the model is alive, and the row must appear without the
    // model being asked to update.
    first.setEnabled(true);
    EXPECT_EQ(model->rowCount(), 2);
}
