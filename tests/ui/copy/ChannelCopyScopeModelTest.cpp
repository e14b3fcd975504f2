/*
 * Checks the model behind the choice of what a channel copy takes along: twenty items, each with a
 * stored selection, an enabled state and an exclusion, which together decide whether it reads as
 * selected. Three lists narrow the choice in different ways: allowedScopes enables and preselects
 * items, excludedFromDefault leaves some of those unselected, and excludedFromSelectAll spares
 * items from the toggle. A fourth, excludedScopes, hides items without dropping their stored
 * selection. asCoreScope() finally turns the selection into the core's copy flags, limited by what
 * the source offers. The helpers flatten both forms into lists, so that whole states can be
 * compared at once.
 */
#include "core/console/ChannelCopyScope.h"
#include "tests/support/SignalLog.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/ui/copy/CopyTypes.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/copy/CopyModule.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::ChannelCopyScope;
using Kestrune::UI::ChannelCopyScopeModel;
using CoreScope = Kestrune::Core::ChannelCopyScope;

namespace {

// Wraps the values as plain integers in variants, the form in which the model takes its lists.
QVariantList scopes(std::initializer_list<int> values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

// Holds the values 19 down to 0: the items of a new model's allowed list in another order, which
// is enough to count as a change.
QVariantList everyScopeDescending()
{
    QVariantList list;
    for (int value = ChannelCopyScope::ScopeCount - 1; value >= 0; --value)
        list << value;
    return list;
}

// The items that read as selected, by value.
QList<int> selectedValues(const ChannelCopyScopeModel& model)
{
    QList<int> values;
    for (int value = 0; value < ChannelCopyScope::ScopeCount; ++value) {
        // Asks the item and not its stored flag, so a disabled or excluded item is missing here
        // whatever was chosen for it before.
        if (model.scope(value)->selected())
            values << value;
    }
    return values;
}

// Ascending like selectedValues(), because comparing two lists also compares their order. An empty
// argument gives all twenty values.
QList<int> allValuesBut(std::initializer_list<int> left)
{
    QList<int> values;
    for (int value = 0; value < ChannelCopyScope::ScopeCount; ++value) {
        if (std::find(left.begin(), left.end(), value) == left.end())
            values << value;
    }
    return values;
}

// Every flag a core copy scope sets, by its dotted name.
QStringList flagsOf(const CoreScope& scope)
{
    QStringList flags;
    // The order of these calls is the order of the names in the result, and the tests compare
    // whole lists. An expected list therefore has to follow it: "gain" before "mute", and
    // "pan.pan" before "controlGroupMembers".
    auto add = [&flags](bool set, const char* name) {
        if (set)
            flags << QLatin1String(name);
    };
    add(scope.name(), "name");
    add(scope.stereo(), "stereo");
    add(scope.gain(), "gain");
    add(scope.mute(), "mute");
    add(scope.eqDynOrder(), "eqDynOrder");
    add(scope.busMode(), "busMode");
    add(scope.amm(), "amm");
    add(scope.input().trim(), "input.trim");
    add(scope.input().polarity(), "input.polarity");
    add(scope.input().delay(), "input.delay");
    add(scope.input().delayEnabled(), "input.delayEnabled");
    add(scope.input().inputTracking(), "input.inputTracking");
    add(scope.input().width(), "input.width");
    add(scope.input().balance(), "input.balance");
    add(scope.valvora().enabled(), "valvora.enabled");
    add(scope.valvora().bias(), "valvora.bias");
    add(scope.valvora().drive(), "valvora.drive");
    // This part of the scope is an object and not a single flag; the cast asks whether it is on as
    // a whole.
    add(static_cast<bool>(scope.insertA()), "insertA");
    add(static_cast<bool>(scope.insertB()), "insertB");
    add(static_cast<bool>(scope.recordInsert()), "recordInsert");
    add(static_cast<bool>(scope.equaliser()), "equaliser");
    add(static_cast<bool>(scope.passband()), "passband");
    add(static_cast<bool>(scope.multibandDynamics()), "multibandDynamics");
    add(static_cast<bool>(scope.keyedDynamics()), "keyedDynamics");
    add(scope.pan().pan(), "pan.pan");
    add(scope.pan().lcr(), "pan.lcr");
    add(scope.busSends().auxSends(), "busSends.auxSends");
    add(scope.busSends().groupSends(), "busSends.groupSends");
    add(scope.busSends().enabled(), "busSends.enabled");
    add(scope.busSends().gain(), "busSends.gain");
    add(scope.busSends().position(), "busSends.position");
    add(static_cast<bool>(scope.controlGroupMembers()), "controlGroupMembers");
    add(scope.inputSockets().route(), "inputSockets.route");
    add(scope.inputSockets().properties(), "inputSockets.properties");
    return flags;
}

// No item stands for these three. They come from the source's scope whatever is selected, so tests
// of single items take them out before comparing.
const QStringList SendQualifiers = {"busSends.enabled", "busSends.gain", "busSends.position"};

} // namespace

TEST(ChannelCopyScopeModelTest, NewModelOffersTwentyUnselectedItemsInScopeOrder)
{
    ChannelCopyScopeModel model;

    // The position in this list is the item's scope value: "Channel Name" is 0, "Pan" 16 and "Bus
    // Mode" 19.
    const QStringList names = {"Channel Name", "Input Route", "Socket Properties", "Trim & Polarity",
                               "Mono/Stereo & AMM", "LCR Blend / LRM Gain", "Filters", "Balance & Width",
                               "Delay", "Valvora", "Equaliser", "Dynamics 1", "Dynamics 2", "Aux Sends", "Mute",
                               "Fader", "Pan", "Group Assigns", "CG Members", "Bus Mode"};
    // Views only ask the root; the count does not depend on the parent.
    ASSERT_EQ(model.rowCount(), 20);
    EXPECT_EQ(model.rowCount(model.index(3)), 20);
    for (int value = 0; value < 20; ++value) {
        SCOPED_TRACE(value);
        ChannelCopyScope* item = model.scope(value);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), names.at(value));
        // The model is the item's QObject parent and so deletes it; pointers from scope() and
        // itemAt() end with the model.
        EXPECT_EQ(item->parent(), &model);
        EXPECT_EQ(model.itemAt(value), item);
        // 257 is Qt::UserRole + 1, the one role the model serves. Other roles, even the display
        // role, give an invalid variant.
        EXPECT_EQ(model.data(model.index(value), 257).value<ChannelCopyScope*>(), item);
        EXPECT_FALSE(model.data(model.index(value), Qt::DisplayRole).isValid());
        EXPECT_TRUE(item->enabled());
        EXPECT_FALSE(item->selected());
        EXPECT_FALSE(item->exluded());
    }
    EXPECT_FALSE(model.scopeSelected());
    EXPECT_FALSE(model.allSelected());
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "modelData"}}));
    // The valid values are 0 to 19. One step outside at either end gives null rather than the
    // nearest item.
    EXPECT_EQ(model.scope(20), nullptr);
    EXPECT_EQ(model.scope(-1), nullptr);
    EXPECT_EQ(model.itemAt(25), nullptr);
    // A number that no item has can still be cast to the enum; asking for it reads as not
    // selected.
    EXPECT_FALSE(model.scopeSelected(static_cast<ChannelCopyScope::Scope>(25)));
    EXPECT_FALSE(model.data(model.index(0), 258).isValid());
}

TEST(ChannelCopyScopeModelTest, ItemSelectionFollowsEnablingAndExclusion)
{
    // An item works without a model, so its own rules can be checked alone. The log keeps the
    // signal names in the order they were emitted.
    ChannelCopyScope item(QStringLiteral("Pan"));
    SignalLog log(&item);

    item.setSelected(true);
    // Repeats the value already set, which must stay silent: the log holds one entry, not two.
    item.setSelected(true);
    EXPECT_EQ(log.names, QStringList({"selectedChanged"}));

    log.names.clear();
    // Exclusion only covers the selection: the item reads as unselected, and selectedChanged comes
    // before excludedChanged. The stored choice shows again when the exclusion ends.
    item.setExluded(true);
    EXPECT_FALSE(item.selected());
    EXPECT_EQ(log.names, QStringList({"selectedChanged", "excludedChanged"}));
    item.setExluded(false);
    EXPECT_TRUE(item.selected());

    log.names.clear();
    // Disabling, unlike exclusion, drops the choice for good. A selection attempted meanwhile is
    // not remembered either, so the item is still unselected once enabled again. The signals come
    // in the other order here, enabledChanged first.
    item.setEnabled(false);
    EXPECT_EQ(log.names, QStringList({"enabledChanged", "selectedChanged"}));
    item.setSelected(true);
    EXPECT_FALSE(item.selected());
    item.setEnabled(true);
    EXPECT_FALSE(item.selected());
}

TEST(ChannelCopyScopeModelTest, AllowedScopesEnableAndPreselect)
{
    ChannelCopyScopeModel model;
    QSignalSpy allowedChanged(&model, &ChannelCopyScopeModel::allowedScopesChanged);
    QSignalSpy selectedChanged(&model, &ChannelCopyScopeModel::scopeSelectedChanged);

    // The list a new model already has: nothing changes.
    QVariantList ascending;
    for (int value = 0; value < 20; ++value)
        ascending << value;
    model.setAllowedScopes(ascending);
    EXPECT_EQ(allowedChanged.count(), 0);
    EXPECT_EQ(selectedChanged.count(), 0);
    EXPECT_TRUE(selectedValues(model).isEmpty());

    // The same items in another order count as a new list and select them all.
    model.setAllowedScopes(everyScopeDescending());
    EXPECT_EQ(allowedChanged.count(), 1);
    // Each of the twenty items went from unselected to selected, and each is announced by a signal
    // of its own.
    EXPECT_EQ(selectedChanged.count(), 20);
    EXPECT_EQ(selectedValues(model), allValuesBut({}));
    EXPECT_TRUE(model.allSelected());

    // An item left out is disabled and loses its selection; it cannot be selected again.
    QVariantList withoutPan = everyScopeDescending();
    // Leaves nineteen values, without 16. The variant is built from an int to match the entries in
    // the list.
    withoutPan.removeAll(QVariant(int(ChannelCopyScope::Pan)));
    model.setAllowedScopes(withoutPan);
    ChannelCopyScope* pan = model.scope(ChannelCopyScope::Pan);
    EXPECT_FALSE(pan->enabled());
    EXPECT_FALSE(pan->selected());
    pan->setSelected(true);
    EXPECT_FALSE(pan->selected());
    EXPECT_FALSE(model.scopeSelected(ChannelCopyScope::Pan));
    // A disabled item does not hold "all selected" back.
    EXPECT_TRUE(model.allSelected());
}

TEST(ChannelCopyScopeModelTest, ExcludedFromDefaultLeavesItemUnselectedWhicheverIsSetFirst)
{
    // A view sets these two properties one after the other, and the outcome must not depend on
    // which comes first. Set second, the exclusions have to take back a selection that the allowed
    // list has already made.
    for (const bool defaultsFirst : {true, false}) {
        SCOPED_TRACE(defaultsFirst ? "exclusions first" : "allowed items first");
        ChannelCopyScopeModel model;
        const QVariantList allowed = scopes({ChannelCopyScope::ChannelName, ChannelCopyScope::ChannelMute,
                                             ChannelCopyScope::ChannelGain, ChannelCopyScope::ControlGroupMembers});
        if (defaultsFirst) {
            model.setExcludedFromDefault(scopes({ChannelCopyScope::ChannelName}));
            model.setAllowedScopes(allowed);
        } else {
            model.setAllowedScopes(allowed);
            model.setExcludedFromDefault(scopes({ChannelCopyScope::ChannelName}));
        }
        // Four items are allowed and ChannelName is held back, which leaves three. They are
        // expected in ascending order of value, which is how selectedValues() collects them, and
        // not in the order of the allowed list.
        EXPECT_EQ(selectedValues(model), QList<int>({ChannelCopyScope::ChannelMute, ChannelCopyScope::ChannelGain,
                                                     ChannelCopyScope::ControlGroupMembers}));
        // Being left out of the default is no ban: the item stays enabled and the user can still
        // select it. Pan is disabled because the allowed list lacks it.
        EXPECT_TRUE(model.scope(ChannelCopyScope::ChannelName)->enabled());
        EXPECT_FALSE(model.scope(ChannelCopyScope::Pan)->enabled());
    }
}

// Lists from QML hold numbers of any kind: 3.0 names the same item as 3, and an equal list
// is no change.
TEST(ChannelCopyScopeModelTest, ListsCompareByValue)
{
    ChannelCopyScopeModel model;
    QSignalSpy changed(&model, &ChannelCopyScopeModel::excludedFromSelectAllChanged);
    model.setExcludedFromSelectAll(QVariantList{3.0, 5});
    // Equal to the previous list entry by entry, with the number types swapped, so the count of
    // changes stays at one.
    model.setExcludedFromSelectAll(QVariantList{3, 5.0});
    EXPECT_EQ(changed.count(), 1);

    // Shows that the values also work as item numbers: 3.0 keeps item 3 out of the selection.
    model.toggleSelectAll();
    EXPECT_EQ(selectedValues(model), allValuesBut({3, 5}));
}

TEST(ChannelCopyScopeModelTest, ToggleSelectAllSelectsOrClearsEverything)
{
    ChannelCopyScopeModel model;
    model.setExcludedFromSelectAll(scopes({ChannelCopyScope::ChannelName}));
    QSignalSpy allChanged(&model, &ChannelCopyScopeModel::allSelectedChanged);

    model.toggleSelectAll();
    EXPECT_EQ(selectedValues(model), allValuesBut({ChannelCopyScope::ChannelName}));
    EXPECT_TRUE(model.allSelected());
    // Nineteen items were switched on, all but the exempt one, with a signal each, and the call
    // itself adds one more: 20 in all.
    EXPECT_EQ(allChanged.count(), 19 + 1);

    // Everything except the exempt item is selected now, so the same call clears.
    model.toggleSelectAll();
    EXPECT_TRUE(selectedValues(model).isEmpty());
    EXPECT_FALSE(model.scopeSelected());

    // One item selected: the toggle clears, it does not complete the selection.
    model.scope(ChannelCopyScope::Equaliser)->setSelected(true);
    model.toggleSelectAll();
    EXPECT_TRUE(selectedValues(model).isEmpty());

    // A select-all exclusion the user picked by hand counts as nothing selected, and the
    // toggle takes it away.
    model.scope(ChannelCopyScope::ChannelName)->setSelected(true);
    model.toggleSelectAll();
    EXPECT_EQ(selectedValues(model), allValuesBut({ChannelCopyScope::ChannelName}));

    // The call itself announces the change even when no item moves.
    model.setAllowedScopes({});
    allChanged.clear();
    model.toggleSelectAll();
    EXPECT_EQ(allChanged.count(), 1);
}

TEST(ChannelCopyScopeModelTest, ExcludedItemsReadUnselectedAndKeepTheirSelection)
{
    ChannelCopyScopeModel model;
    ChannelCopyScope* name = model.scope(ChannelCopyScope::ChannelName);
    name->setSelected(true);
    SignalLog log(name);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // The values -1 and 20 lie just outside the range and must reach no item. Apart from
    // ChannelName, which is 0, no item may end up excluded, as the loop from 1 onwards checks.
    model.setExcludedScopes(QVariantList{-1, 20, ChannelCopyScope::ChannelName, "x"});
    EXPECT_TRUE(name->exluded());
    EXPECT_FALSE(name->selected());
    EXPECT_EQ(log.names, QStringList({"selectedChanged", "excludedChanged"}));
    for (int value = 1; value < 20; ++value)
        EXPECT_FALSE(model.scope(value)->exluded()) << value;
    // The whole list is applied with a single reset, however many entries it has.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_FALSE(model.scopeSelected());

    // The toggle also moves an excluded item's stored flag, which shows once it is back.
    model.scope(ChannelCopyScope::ChannelMute)->setSelected(true);
    model.toggleSelectAll();
    EXPECT_TRUE(selectedValues(model).isEmpty());
    model.toggleSelectAll();
    EXPECT_FALSE(name->selected());
    // Hidden but enabled and not exempt from "select all": "all" stays off.
    EXPECT_FALSE(model.allSelected());

    // Lifting the exclusion uncovers the flag set by the second toggle. The item counts as
    // selected again, so "all selected" now holds as well.
    model.setExcludedScopes(QVariantList{});
    EXPECT_TRUE(name->selected());
    EXPECT_TRUE(model.allSelected());
    EXPECT_EQ(resets.count(), 2);
    // The list is empty already, so no further reset: views keep their rows.
    model.setExcludedScopes(QVariantList{});
    EXPECT_EQ(resets.count(), 2);
}

TEST(ChannelCopyScopeModelTest, ExcludedItemExemptFromSelectAllLetsAllSelectedHold)
{
    ChannelCopyScopeModel model;
    // The item is in both lists. Exclusion alone would keep "all selected" off, as it is enabled
    // and reads as unselected; the exemption takes it out of that count.
    model.setExcludedScopes(scopes({ChannelCopyScope::ChannelBusMode}));
    model.setExcludedFromSelectAll(scopes({ChannelCopyScope::ChannelBusMode}));
    model.toggleSelectAll();
    EXPECT_TRUE(model.allSelected());
    EXPECT_FALSE(model.scope(ChannelCopyScope::ChannelBusMode)->selected());
}

// Each item sets its own flags of the core scope, and only those.
TEST(ChannelCopyScopeModelTest, EachItemControlsItsCoreFlags)
{
    const struct
    {
        ChannelCopyScope::Scope scope;
        QStringList flags;
    } cases[] = {
        {ChannelCopyScope::ChannelName, {"name"}},
        {ChannelCopyScope::InputRoute, {"inputSockets.route"}},
        {ChannelCopyScope::InputSocketProperties, {"inputSockets.properties"}},
        {ChannelCopyScope::InputTrimAndPolarity, {"input.trim", "input.polarity"}},
        {ChannelCopyScope::ChannelStereoAndAmm, {"stereo", "amm"}},
        {ChannelCopyScope::LcrBlend, {"pan.lcr"}},
        {ChannelCopyScope::Filters, {"passband"}},
        {ChannelCopyScope::InputWidthAndBalance, {"input.width", "input.balance"}},
        {ChannelCopyScope::InputDelay, {"input.delay", "input.delayEnabled"}},
        {ChannelCopyScope::Valvora, {"valvora.enabled", "valvora.bias", "valvora.drive"}},
        {ChannelCopyScope::Equaliser, {"equaliser"}},
        {ChannelCopyScope::Dynamics1, {"multibandDynamics"}},
        {ChannelCopyScope::Dynamics2, {"keyedDynamics"}},
        {ChannelCopyScope::AuxSends, {"busSends.auxSends"}},
        {ChannelCopyScope::ChannelMute, {"mute"}},
        {ChannelCopyScope::ChannelGain, {"gain"}},
        {ChannelCopyScope::Pan, {"pan.pan"}},
        {ChannelCopyScope::GroupAssigns, {"busSends.groupSends"}},
        {ChannelCopyScope::ControlGroupMembers, {"controlGroupMembers"}},
        {ChannelCopyScope::ChannelBusMode, {"busMode"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.scope);
        // A new model for each row, so that nothing selected for an earlier item can add flags to
        // this one.
        ChannelCopyScopeModel model;
        model.scope(row.scope)->setSelected(true);
        // A source offering everything holds nothing back, so the flags that remain are the item's
        // own. The send qualifiers are removed because the source adds them for every item.
        QStringList flags = flagsOf(model.asCoreScope(CoreScope::All()));
        for (const QString& qualifier : SendQualifiers)
            flags.removeOne(qualifier);
        EXPECT_EQ(flags, row.flags);
    }
}

TEST(ChannelCopyScopeModelTest, CoreScopeIsTheSelectionWithinWhatTheSourceOffers)
{
    ChannelCopyScopeModel model;

    // Nothing selected: only the send qualifiers of the source remain.
    EXPECT_EQ(flagsOf(model.asCoreScope(CoreScope::ForInputChannel())), SendQualifiers);
    // The qualifiers too need a source that has them: from an empty scope nothing comes through.
    EXPECT_TRUE(flagsOf(model.asCoreScope(CoreScope::None())).isEmpty());

    // Everything selected: never the inserts, the EQ/dynamics order or gain tracking.
    model.toggleSelectAll();
    const QStringList fromAll = flagsOf(model.asCoreScope(CoreScope::All()));
    for (const char* never : {"eqDynOrder", "input.inputTracking", "insertA", "insertB", "recordInsert"})
        EXPECT_FALSE(fromAll.contains(QLatin1String(never))) << never;
    // The five missing flags are exactly the names in the loop above, so no other flag is lost
    // when all items are selected.
    EXPECT_EQ(fromAll.size(), flagsOf(CoreScope::All()).size() - 5);

    // A control group offers little: name, fader (in control-group mode), mute and members,
    // plus the pan item, which is granted whatever the source.
    EXPECT_EQ(flagsOf(model.asCoreScope(
                  CoreScope::ForControlGroupChannel(KestruneCore::ControlGroupControlMode::ControlGroup))),
              QStringList({"name", "gain", "mute", "pan.pan", "controlGroupMembers"}));

    // The LCR blend needs a source with a panner.
    model.toggleSelectAll();
    model.scope(ChannelCopyScope::LcrBlend)->setSelected(true);
    EXPECT_TRUE(flagsOf(model.asCoreScope(CoreScope::ForBusChannel(KestruneCore::BusMode::Aux))).isEmpty());
    // The same selection gives pan.lcr for an input channel, together with the three send
    // qualifiers that this source brings along.
    EXPECT_EQ(flagsOf(model.asCoreScope(CoreScope::ForInputChannel())),
              QStringList({"pan.lcr", "busSends.enabled", "busSends.gain", "busSends.position"}));
    // The only true value in this hand-made source is the first of the pan pair. That is enough
    // for the LCR item to set pan.lcr, and with the send values all false no qualifier joins it.
    EXPECT_EQ(flagsOf(model.asCoreScope(CoreScope(false, false, false, false, false, false, false,
                                                  {false, false, false, false, false, false, false},
                                                  {false, false, false}, Kestrune::Core::InsertCopyScope(false),
                                                  Kestrune::Core::InsertCopyScope(false),
                                                  Kestrune::Core::InsertCopyScope(false),
                                                  Kestrune::Core::EqualiserCopyScope(false),
                                                  Kestrune::Core::PassbandCopyScope(false),
                                                  Kestrune::Core::MultibandDynamicsCopyScope(false),
                                                  Kestrune::Core::KeyedDynamicsCopyScope(false), {true, false},
                                                  {false, false, false, false, false},
                                                  Kestrune::Core::ControlGroupMemberCopyScope(false),
                                                  {false, false}))),
              QStringList({"pan.lcr"}));
}

TEST(ChannelCopyScopeModelTest, ViewsDeclareTheModelAndNameItemsByScope)
{
    // Both names used after the import have to be known to the engine before it loads the text.
    registerCopyTypes();
    QmlTestEngine engine;
    // Three items are allowed and two of them are held back from the default, so only the mute
    // item should end up selected. The Repeater builds one delegate per row from the same model.
    // If it has not made twenty rows, the two last-row properties take values that fail the checks
    // below.
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    id: root
    property int pan: ChannelCopyScope.Pan
    property ChannelCopyScopeModel model: ChannelCopyScopeModel {
        excludedFromDefault: [ChannelCopyScope.ChannelName, ChannelCopyScope.InputRoute]
        excludedScopes: [ChannelCopyScope.ChannelBusMode]
        allowedScopes: [ChannelCopyScope.ChannelName, ChannelCopyScope.ChannelMute, ChannelCopyScope.InputRoute]
    }
    property string firstName: model.itemAt(0).name
    property bool muteSelected: model.scope(ChannelCopyScope.ChannelMute).selected
    property bool routeSelected: model.scope(ChannelCopyScope.InputRoute).selected
    property bool panEnabled: model.scope(ChannelCopyScope.Pan).scopeEnabled
    property bool busModeExcluded: model.scope(ChannelCopyScope.ChannelBusMode).excluded
    Repeater {
        id: rows
        model: root.model
        delegate: Item { property string name: modelData.name; property bool shown: !modelData.excluded }
    }
    property string lastRowName: rows.count === 20 ? rows.itemAt(19).name : ""
    property bool lastRowShown: rows.count === 20 ? rows.itemAt(19).shown : true
}
)");
    // Stops here if the text did not load, since each check below reads from root.
    ASSERT_NE(root, nullptr);
    // The enum is reachable by name from QML and has the same value as in C++.
    EXPECT_EQ(root->property("pan").toInt(), 16);
    EXPECT_EQ(root->property("firstName").toString(), QStringLiteral("Channel Name"));
    EXPECT_TRUE(root->property("muteSelected").toBool());
    // InputRoute is allowed but held back from the default, while Pan in the next check is not
    // allowed at all and therefore disabled.
    EXPECT_FALSE(root->property("routeSelected").toBool());
    EXPECT_FALSE(root->property("panEnabled").toBool());
    EXPECT_TRUE(root->property("busModeExcluded").toBool());
    // Delegates reach each row's item as modelData.
    EXPECT_EQ(root->property("lastRowName").toString(), QStringLiteral("Bus Mode"));
    // An excluded item keeps its row in the model; it is the delegate that decides from the flag
    // not to show it.
    EXPECT_FALSE(root->property("lastRowShown").toBool());

    // The type is registered for its enum and for the items a model hands out. Declaring one
    // directly has to fail with exactly this message.
    EXPECT_EQ(engine.errorsOf(R"(
import QtQml 2.0
import kestrune 1.0
ChannelCopyScope {}
)"),
              QStringList({"ChannelCopyScope can't be created from qml!"}));
}
