/*
 * Exercises the channel copy pages against live console channels, from the helper that answers
 * what a strip type supports to a finished copy. The copy page tests select a source strip, load
 * the page with that same strip, then click blocks or trigger actions and read the scope model
 * behind the page. A copy goes from selected scopes through the copy button to a picker, and the
 * picked channels then receive the settings within one recorded action. Selection is shared state:
 * the open page follows it, so changing the selection during a test changes or closes the page
 * under test.
 */
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IValvora.h"
#include "core/processing/MultiBandDynamicsMode.h"
#include "core/console/ConsoleSettings.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IOutput.h"
#include "core/io/IReceiverSocket.h"
#include "tests/support/QStringPrinter.h"
#include "tests/ui/views/PreferenceViewsFixture.h"
#include "ui/copy/ChannelCopyScope.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"
#include "ui/strip/Channel.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::ChannelCopyScope;

// The static helpers work on a scene passed in, so a test can hold its own scene and still share
// the lookups by object name.
class CopyViewTest : public PreferenceViewsFixture
{
protected:
    // Selects the strip before loading the page and hands the same strip over as its channel
    // property, so that the console selection and the page agree from the start.
    std::unique_ptr<ProgramViewScene> showCopyView(UserInterface::Channel* source)
    {
        select(source);
        return showView("ChannelCopyView.qml", shownView({{"channel", QVariant::fromValue<QObject*>(source)}}));
    }

    // Yields null if the root has no scopeModel property or it holds another type, so a caller
    // should check the pointer before using scopes.
    static Kestrune::UI::ChannelCopyScopeModel* modelOf(ProgramViewScene& scene)
    {
        return scene.root()->property("scopeModel").value<Kestrune::UI::ChannelCopyScopeModel*>();
    }

    // Runs the action directly, without a click on any control. The result of the call is dropped,
    // so an action without a trigger method would show up only in the expectations that follow.
    static void trigger(ProgramViewScene& scene, const char* action)
    {
        QMetaObject::invokeMethod(scene.object(action), "trigger");
    }

    // Looks up the fill below the given block instead of in the whole scene, because the blocks
    // share the same child object name.
    static QColor fillOf(QQuickItem* block)
    {
        return ProgramViewScene::item(block, "copyBlockFill")->property("color").value<QColor>();
    }
};

// Covers the page base on its own, with a recording view stack in place of real navigation. A
// close request therefore leaves the page alive, and one page can go through every status in turn.
TEST_F(CopyViewTest, ChannelSubViewFollowsTheSelectionAndClosesWhenItCannotShowIt)
{
    auto scene = sceneWith(R"(
        ChannelSubView {
            objectName: "page"
            width: 600; height: 400
            channel: channels.at(0)
            excludedChannelTypes: [Kestrune.StripTypeControlGroup]
            viewStatus: 2
            onCloseView: viewStack.note("closed")
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* page = scene->item("page");
    // Reads the property afresh on each call, so the same helper shows the channel before and
    // after a selection change.
    auto shown = [page] { return page->property("channel").value<QObject*>(); };

    select(channel(3));
    EXPECT_EQ(shown(), channel(3));
    page->setProperty("viewStatus", OverlappedStatus);
    select(channel(5));
    EXPECT_EQ(shown(), channel(5));
    page->setProperty("viewStatus", ActivatingStatus);
    select(channel(6));
    EXPECT_EQ(shown(), channel(6));

    // Told not to follow, it keeps its channel; a page out of use ignores the selection.
    page->setProperty("followsSelection", false);
    select(channel(7));
    EXPECT_EQ(shown(), channel(6));
    page->setProperty("followsSelection", true);
    // Following is switched back on first, so that the cached status alone accounts for the page
    // ignoring what comes next. Both selections below would close a page in use: no channel at
    // all, and an excluded strip type.
    page->setProperty("viewStatus", CachedStatus);
    select(nullptr);
    select(firstOfType(KestruneTypes::StripTypeControlGroup));
    EXPECT_EQ(shown(), channel(6));
    EXPECT_FALSE(viewStack().calls().contains(QStringLiteral("closed")));

    // An excluded strip type closes it; so does losing the selection while active or overlapped.
    for (int status : {ActiveStatus, OverlappedStatus}) {
        SCOPED_TRACE(status);
        page->setProperty("viewStatus", status);
        // An accepted channel is selected before the calls are cleared, so the list compared below
        // holds only what the excluded strip caused. Comparing the whole list also catches a
        // second close request.
        select(channel(2));
        viewStack().clearCalls();
        select(firstOfType(KestruneTypes::StripTypeControlGroup));
        EXPECT_EQ(viewStack().calls(), QStringList{"closed"});
        // The excluded strip closes the page without being taken over as its channel.
        EXPECT_EQ(shown(), channel(2));
        // Goes back to an accepted strip, so that clearing the selection is tested as a loss of a
        // valid channel and not as a step away from the excluded one.
        select(channel(2));
        viewStack().clearCalls();
        select(nullptr);
        EXPECT_EQ(viewStack().calls(), QStringList{"closed"});
    }
}

TEST_F(CopyViewTest, ChannelCopyUtilsAnswerByStripType)
{
    // The probe looks up a utility function by name and forwards one argument, which lets a single
    // C++ call site reach all the functions in the table.
    auto scene = sceneWith("ChannelCopyUtils { id: utils; objectName: \"utils\" }\n"
                           "Item { objectName: \"probe\"; function ask(name, type) { return utils[name](type) } }");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* probe = scene->item("probe");
    using T = KestruneTypes::StripType;
    // Each row names a function and the complete set of strip types it must accept. A type left
    // out of a row is expected to give false, so a new strip type that supports a feature has to
    // be added here as well.
    const std::pair<const char*, std::vector<int>> table[] = {
        {"hasEqualiser", {T::StripTypeInput, T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster, T::StripTypeSolo,
                          T::StripTypeMatrix}},
        {"hasDynamics", {T::StripTypeInput, T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster, T::StripTypeMatrix}},
        {"hasInputProcessing", {T::StripTypeInput, T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster,
                                T::StripTypeSolo, T::StripTypeMatrix}},
        {"hasValvora", {T::StripTypeInput, T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster, T::StripTypeMatrix}},
        {"hasInserts", {T::StripTypeInput, T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster, T::StripTypeMatrix}},
        {"hasAuxSends", {T::StripTypeInput}},
        {"hasGroupSends", {T::StripTypeInput, T::StripTypeGroup}},
        {"isBusChannel", {T::StripTypeAux, T::StripTypeGroup}},
        {"hasPan", {T::StripTypeInput}},
    };
    for (const auto& [name, types] : table) {
        // Walks the enum as integers with both ends included, so types that no row mentions are
        // asked too. For hasAuxSends only the input type is in the row, so the aux type must
        // answer false.
        for (int type = T::StripTypeEmpty; type <= T::StripTypeAll; ++type) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(type));
            QVariant answer;
            // Functions written in QML take and return QVariant, so the arguments and the return
            // value have to be declared with that type for the call to be matched.
            QMetaObject::invokeMethod(probe, "ask", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, name),
                                      Q_ARG(QVariant, type));
            EXPECT_EQ(answer.toBool(), std::find(types.begin(), types.end(), type) != types.end());
        }
    }
    // A channel answers for its strip type.
    QVariant answer;
    QMetaObject::invokeMethod(probe, "ask", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, "hasAuxSends"),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(0))));
    EXPECT_TRUE(answer.toBool());
}

// Uses one input strip throughout and toggles full copy on and then off, which leaves an empty
// selection for the tap checks at the end.
TEST_F(CopyViewTest, FullCopySelectsEverythingButTheNameAndEnablesCopy)
{
    UserInterface::Channel* input = channel(0);
    // The name is set before the page loads because both the subtitle and the header text are
    // expected to contain it.
    input->setName(QStringLiteral("Kick"));
    auto scene = showCopyView(input);
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), QStringLiteral("Channel Setup"));
    EXPECT_EQ(scene->root()->property("subtitle").toString(), QStringLiteral("Kick"));
    EXPECT_EQ(textOf(scene->item("copyHeader")), QStringLiteral("Select which Kick modules to copy"));
    Kestrune::UI::ChannelCopyScopeModel* model = modelOf(*scene);
    ASSERT_TRUE(model);
    QQuickItem* copy = scene->item("copyButton");
    // With no scope selected the copy button is disabled and drawn at half opacity; both have to
    // change together once something is selected.
    EXPECT_FALSE(enabledOf(copy));
    EXPECT_DOUBLE_EQ(copy->opacity(), 0.5);

    trigger(*scene, "fullCopyAction");
    // Scope values run from 0 to ScopeCount - 1 and serve as the index into the model, so a newly
    // added scope is checked here without further change and must be part of a full copy.
    for (int value = 0; value < ChannelCopyScope::ScopeCount; ++value) {
        SCOPED_TRACE(model->scope(value)->name().toStdString());
        EXPECT_EQ(model->scope(value)->selected(), value != ChannelCopyScope::ChannelName);
    }
    EXPECT_FALSE(enabledOf(scene->item("busModeBlock"))) << "selected even where the block is disabled";
    EXPECT_TRUE(enabledOf(copy));
    EXPECT_DOUBLE_EQ(copy->opacity(), 1.0);
    EXPECT_EQ(fillOf(scene->item("equaliserBlock")), ConsoleColors::instance()->darkGreen());

    // A second full copy clears the selection instead of selecting again. The tap checks below
    // depend on this, since a tap on a scope that was still selected would deselect it.
    trigger(*scene, "fullCopyAction");
    EXPECT_FALSE(model->scopeSelected());
    EXPECT_FALSE(enabledOf(copy));

    // A tap toggles an enabled block only.
    scene->click(scene->item("equaliserBlock"));
    EXPECT_TRUE(model->scope(ChannelCopyScope::Equaliser)->selected());
    // The scope is already unselected at this point, so a tap that got through to the disabled
    // block would turn it on and fail the check.
    scene->click(scene->item("busModeBlock"));
    EXPECT_FALSE(model->scope(ChannelCopyScope::ChannelBusMode)->selected());
    EXPECT_EQ(textOf(ProgramViewScene::item(scene->item("trimAndPolarityBlock"), "copyBlockText")),
              QStringLiteral("Trim Pol."));
}

// Compares the enabled state of every listed block with an expected list for each kind of strip,
// so a block that is wrongly enabled fails just like one that is wrongly disabled.
TEST_F(CopyViewTest, BlocksAreEnabledByTheKindOfChannel)
{
    struct Case
    {
        KestruneTypes::StripType type;
        std::vector<const char*> enabled;
    };
    // Blocks that appear here but in none of the cases, such as insertABlock and directOutsBlock,
    // are expected to be disabled for all three strip types.
    const std::vector<const char*> all = {
        "stereoAndAmmBlock", "socketPropertiesBlock", "inputRouteBlock", "busModeBlock", "controlGroupMembersBlock",
        "channelNameBlock", "filtersBlock", "balanceAndWidthBlock", "trimAndPolarityBlock", "delayBlock",
        "valvoraBlock", "lcrBlendBlock", "insertABlock", "equaliserBlock", "dynamics1Block", "dynamics2Block",
        "insertBBlock", "auxSendsBlock", "groupAssignsBlock", "directOutsBlock", "muteBlock", "faderBlock", "panBlock"};
    const Case cases[] = {
        {KestruneTypes::StripTypeInput,
         {"stereoAndAmmBlock", "inputRouteBlock", "channelNameBlock", "filtersBlock", "trimAndPolarityBlock",
          "delayBlock", "valvoraBlock", "lcrBlendBlock", "equaliserBlock", "dynamics1Block", "dynamics2Block",
          "auxSendsBlock", "groupAssignsBlock", "muteBlock", "faderBlock", "panBlock"}},
        {KestruneTypes::StripTypeGroup,
         {"stereoAndAmmBlock", "channelNameBlock", "filtersBlock", "trimAndPolarityBlock", "delayBlock",
          "valvoraBlock", "equaliserBlock", "dynamics1Block", "dynamics2Block", "groupAssignsBlock", "muteBlock",
          "faderBlock"}},
        {KestruneTypes::StripTypeMatrix,
         {"channelNameBlock", "filtersBlock", "trimAndPolarityBlock", "delayBlock", "valvoraBlock", "equaliserBlock",
          "dynamics1Block", "dynamics2Block", "muteBlock", "faderBlock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        UserInterface::Channel* source = firstOfType(c.type);
        ASSERT_TRUE(source);
        // A new page is loaded for each case, so no state carries over from the strip tested
        // before.
        auto scene = showCopyView(source);
        ASSERT_TRUE(scene->isReady());
        for (const char* name : all) {
            SCOPED_TRACE(name);
            // Compares the text of the names, since two equal string literals need not share an
            // address. For the matrix case auxSendsBlock is not found, the search ends at end(),
            // and the block is expected to be disabled.
            const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(),
                                               [name](const char* e) { return qstrcmp(e, name) == 0; })
                                  != c.enabled.end();
            EXPECT_EQ(enabledOf(scene->item(name)), expected);
        }
        // Pan is hidden for strips other than inputs, not merely disabled, so visibility needs its
        // own check.
        EXPECT_EQ(scene->item("panBlock")->isVisible(), c.type == KestruneTypes::StripTypeInput);
    }
}

TEST_F(CopyViewTest, RoutedInputTakesItsSocketPropertiesWithTheRoute)
{
    // The source is routed before the page loads, since the socket properties block is only
    // offered while the input has a route.
    firstInputLeft()->setAudioSource(busSender());
    auto scene = showCopyView(channel(0));
    ASSERT_TRUE(scene->isReady());
    Kestrune::UI::ChannelCopyScopeModel* model = modelOf(*scene);
    QQuickItem* socket = scene->item("socketPropertiesBlock");
    QQuickItem* route = scene->item("inputRouteBlock");
    EXPECT_TRUE(enabledOf(socket));
    // One tap on the route selects two scopes. The socket block is then locked and drawn in a
    // darker green, to show that it is selected as a consequence of the route.
    scene->click(route);
    EXPECT_TRUE(model->scope(ChannelCopyScope::InputRoute)->selected());
    EXPECT_TRUE(model->scope(ChannelCopyScope::InputSocketProperties)->selected());
    EXPECT_FALSE(enabledOf(socket));
    EXPECT_EQ(fillOf(socket), ConsoleColors::instance()->darkGreen().darker());
    scene->click(socket);
    EXPECT_TRUE(model->scope(ChannelCopyScope::InputSocketProperties)->selected()) << "taken along, not clickable";
    // Deselecting the route also drops the socket properties that came with it and makes their
    // block clickable again.
    scene->click(route);
    EXPECT_FALSE(model->scope(ChannelCopyScope::InputSocketProperties)->selected());
    EXPECT_TRUE(enabledOf(socket));

    // Unrouted, the block is not offered.
    firstInputLeft()->removeRouting();
    // The route is removed while the page is open, so the block has to follow the routing live and
    // not only at load time.
    EXPECT_FALSE(enabledOf(socket));
}

// Uses up the Valvora and multiband units first, then copies everything from one input to two
// others. The copy must still deliver what it can and report the parts that did not fit.
TEST_F(CopyViewTest, CopyRunsToThePickedChannelsAndReportsTheLimits)
{
    UserInterface::Channel* source = channel(0);
    const int limit = Kestrune::Core::ConsoleSettings::MaxValvoraCount;
    // The loop below enables one unit of each kind per input, so it exhausts both pools exactly
    // only if the two limits are equal.
    ASSERT_EQ(limit, Kestrune::Core::ConsoleSettings::MaxMultiBandProcessorCount);
    for (int index = 0; index < limit; ++index) {
        session.inputs.at(index)->valvora()->setEnabled(true);
        session.inputs.at(index)->multiBandDynamics()->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    }
    // Gives the source a fader value that can be recognised on the targets afterwards.
    source->setFaderGain(-12);
    auto scene = showCopyView(source);
    ASSERT_TRUE(scene->isReady());
    // closeView is declared in QML and has no C++ member pointer, so the spy needs the string form
    // of the signal.
    QSignalSpy closed(scene->root(), SIGNAL(closeView()));
    trigger(*scene, "fullCopyAction");
    scene->click(scene->item("copyButton"));
    ASSERT_EQ(pickersOpened(), 1);
    QObject* picker = lastPicker();
    EXPECT_TRUE(picker->property("selectedItems").toList().isEmpty());
    const QVariantList excluded = picker->property("excludedItems").toList();
    // The source itself is the single excluded item, which keeps a channel from being copied onto
    // itself.
    ASSERT_EQ(excluded.size(), 1);
    EXPECT_EQ(excluded.front().value<QObject*>(), source);
    EXPECT_EQ(picker->property("excludedStripTypes").toList(),
              (QVariantList{KestruneTypes::StripTypeControlGroup, KestruneTypes::StripTypeSoft,
                            KestruneTypes::StripTypeSolo}));
    EXPECT_EQ(picker->property("activeItem").value<QObject*>(), nullptr);
    EXPECT_FALSE(picker->property("allowEmptySelection").toBool());
    EXPECT_EQ(picker->property("maxSelectionCount").toInt(), -1);

    UserInterface::Channel* first = channel(30);
    UserInterface::Channel* second = channel(31);
    // The copies to all the picked channels are one action.
    for (UserInterface::Channel* target : {first, second})
        QObject::connect(target, &UserInterface::Channel::faderGainChanged, scene->root(),
                         [this, target] { actionLog << QStringLiteral("copied to ") + target->name(); });
    // The handlers connected above write into the same log that receives the begin and end of an
    // action. The exact list therefore shows both copies inside one action, in the order of
    // picking.
    pick({first, second});
    // The fader gain arrives although the processing limits were reached, so a part that fails
    // does not hold back the rest of the copy.
    EXPECT_FLOAT_EQ(first->faderGain(), -12);
    EXPECT_FLOAT_EQ(second->faderGain(), -12);
    EXPECT_EQ(actionLog, (QStringList{"begin", "copied to " + first->name(), "copied to " + second->name(), "end"}));
    EXPECT_EQ(closed.count(), 1);

    // One notice per kind that ran out, multiband before Valvora, then the faults are gone.
    const int type = qmlTypeId("kestrune", 1, 0, "NotificationCenter");
    // The notification center is a singleton of the QML engine, so it has to be fetched from the
    // engine of this scene to see the notices that the copy raised.
    auto* center = scene->engine().singletonInstance<Kestrune::UI::NotificationCenter*>(type);
    ASSERT_TRUE(center);
    Kestrune::UI::Notifications* notifications = center->notifications();
    ASSERT_EQ(notifications->rowCount(), 2);
    // The latest notice is at row 0. Multiband is reported first and so ends up at row 1, with
    // Valvora above it.
    auto notice = [notifications](int row) {
        return notifications->data(notifications->index(row), Kestrune::UI::Notifications::NotificationRole)
            .value<QObject*>();
    };
    const QString names = first->name() + QStringLiteral(", ") + second->name();
    EXPECT_EQ(notice(1)->property("title").toString(), QStringLiteral("Failed to copy Multiband Dynamics"));
    EXPECT_EQ(notice(1)->property("description").toString(),
              QStringLiteral("Multiband Compressor limit reached, unable to copy to:\n") + names);
    EXPECT_EQ(notice(0)->property("title").toString(), QStringLiteral("Failed to copy Valvora"));
    EXPECT_EQ(notice(0)->property("description").toString(),
              QStringLiteral("Valvora limit reached, unable to copy to:\n") + names);
    QObject* monitor = scene->root()->property("monitor").value<QObject*>();
    // Starts as true so that a call that does not go through fails the check instead of passing by
    // default.
    bool failed = true;
    QMetaObject::invokeMethod(monitor, "hasFailedValvoras", Q_RETURN_ARG(bool, failed));
    EXPECT_FALSE(failed);
}

// Checks the copy page itself, whereas the sub view test sets its excluded types by hand.
TEST_F(CopyViewTest, CopyViewClosesOnAnExcludedSelection)
{
    auto scene = showCopyView(channel(0));
    ASSERT_TRUE(scene->isReady());
    QSignalSpy closed(scene->root(), SIGNAL(closeView()));
    select(channel(1));
    EXPECT_EQ(scene->root()->property("channel").value<QObject*>(), channel(1));
    for (KestruneTypes::StripType type : {KestruneTypes::StripTypeControlGroup, KestruneTypes::StripTypeSolo}) {
        select(firstOfType(type));
        // The spy adds up over the loop: the control group brings the count to 1 and the solo
        // strip to 2. Emitting closeView does not destroy the page here, so it can ask to close
        // again.
        EXPECT_EQ(closed.count(), type == KestruneTypes::StripTypeControlGroup ? 1 : 2);
    }
}

} // namespace
