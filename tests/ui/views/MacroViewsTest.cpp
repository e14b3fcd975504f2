/*
 * Drives the QML macro manager, the macro bar and the macro view, and checks what they do to the
 * console, the session and the stored macros. One group of tests calls functions of a manager that
 * sits alone in a small window; the other loads bar and view together and works them with clicks,
 * holds and drags. Effects are read from recorders and models the fixture supplies: the view
 * stack's list of calls, the snapshot and automixer recorders, the preferences and the order of
 * the placed macros. A recorder keeps adding to its list, so a test clears it before the step
 * whose calls it compares. Placed macros and the number of screens are set before a scene is built
 * when the first layout has to show them.
 */
#include "tests/support/ui/QmlFunctionCall.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/MacroViewFixture.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Output.h"

#include <QQmlComponent>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using UserInterface::Channel;

namespace {

// Written to the view's viewStatus to show it to the user. The tests use the value below it for a
// view that is not active.
constexpr int ViewStatusActive = 2;
// Size of the manager's macroArray, so valid indexes run from 0 to 48 and 49 is the first one
// outside. The counts of the macro view derive from it: with two macros placed it offers 49 - 2 =
// 47.
constexpr int DefinitionCount = 49;
// Longer than the platform's press-and-hold interval.
constexpr int HoldMs = 1000;

// Wraps the shared helper so that a QML function can be called by name with a braced argument
// list. The result stays a QVariant and the caller converts it; for functions without a result it
// is ignored.
QVariant call(QObject* target, const char* function, const QVariantList& arguments = {})
{
    return callQmlFunction(target, function, arguments);
}

class MacroViewsTest : public MacroViewFixture
{
protected:
    // A macro manager of the program in a window of its own.
    std::unique_ptr<ControlScene> managerScene()
    {
        // The manager hangs on a property of a named item, which gives the test a way to reach it.
        // It lives in the QML scene, so the raw pointer kept in the fixture is good only while the
        // returned scene is held.
        auto scene = macroScene("Item { objectName: \"holder\"; property MacroManager manager: MacroManager {} }",
                                QSize(100, 100));
        // When the QML did not load there is no holder to ask, and manager stays null. That is why
        // the tests assert isReady() before their first call.
        if (scene->isReady())
            manager = scene->item("holder")->property("manager").value<QObject*>();
        return scene;
    }

    // The text is worked out by the manager at the time of the call, so asking again after a run
    // shows a changed name such as "Mute" turning into "UnMute".
    QString name(int macroIndex) { return call(manager, "name", {macroIndex}).toString(); }
    // The checked argument is the state a checkable macro is to take, as a button would pass it:
    // run(12, true) switches on, run(12, false) switches off. The toggling macros are run with the
    // default and turn whatever state they find.
    void run(int macroIndex, bool checked = false) { call(manager, "runMacro", {macroIndex, checked}); }

    // The bar over the top of two screens of 640 pixels, the macro view below it.
    std::unique_ptr<ControlScene> barAndView(int screens = 2)
    {
        // Has to come before the scene is built: the preparation function reads this member when
        // it runs, so a later change would not reach the engine's settings.
        numberOfScreens = screens;
        // The view starts where the bar ends, which lets a test choose its drop target by height
        // alone: y 20 is on the bar, y 300 on the view. Two screens give a window of 1280 by 500,
        // of which the bar covers the left 640.
        auto scene = macroScene(
            "MacroBar { id: bar; objectName: \"bar\" }\n"
            "MacroView { id: view; objectName: \"view\"; y: bar.height; height: 400; visible: true }\n",
            QSize(640 * screens, 500));
        return scene;
    }

    // Hides the function of the same name in the base class and extends it. The returned function
    // captures this, so it may run only while the fixture exists.
    std::function<void(ControlsTestEngine&)> prepareMacros()
    {
        return [this](ControlsTestEngine& engine) {
            // The base class name is needed here. Without it the call would find this very
            // function again and never end. The base preparation goes first, and the screen
            // settings are put on top of it.
            MacroViewFixture::prepareMacros()(engine);
            // Ten buttons share one screen, so 640 pixels make each of them 64 wide. The positions
            // and scroll distances in the tests below are multiples of that.
            engine.settings().setProperty("screenWidth", 640);
            engine.settings().setProperty("numberOfScreens", numberOfScreens);
        };
    }

    // Every scene of this class is made here, so the manager's window and the bar's get the same
    // preparation.
    std::unique_ptr<ControlScene> macroScene(const QByteArray& body, const QSize& size)
    {
        return std::make_unique<ControlScene>(body, prepareMacros(), size);
    }

    static QList<QQuickItem*> buttons(QQuickItem* under, const char* name)
    {
        QList<QQuickItem*> found = named(under, name);
        // Only the buttons a list shows now, left to right and top to bottom.
        found.erase(std::remove_if(found.begin(), found.end(), [](QQuickItem* item) { return !item->isVisible(); }),
                    found.end());
        return found;
    }

    // Finds a button by the macro it stands for and not by its place, so it still works after
    // macros were moved. A missing button is recorded as a failure but does not stop the test: the
    // caller then gets null, and has to assert it before going on where it needs the item.
    static QQuickItem* buttonOf(QQuickItem* under, const char* name, int macroIndex)
    {
        for (QQuickItem* button : named(under, name)) {
            if (button->property("macroIndex").toInt() == macroIndex)
                return button;
        }
        ADD_FAILURE() << "no button of macro " << macroIndex;
        return nullptr;
    }

    static void hold(ControlScene& scene, QQuickItem* item) { hold(scene, ControlScene::centreOf(item)); }
    // Leaves the mouse button down on purpose. The wait keeps the event loop running, so the
    // press-and-hold timer can fire; after that the caller either releases, which ends a plain
    // hold, or moves first, which makes it a drag.
    static void hold(ControlScene& scene, const QPoint& at)
    {
        scene.press(at);
        QTest::qWait(HoldMs);
    }

    QStringList viewStackCalls(ControlScene& scene) { return scene.engine().viewStack().calls(); }

    // Not owned. Set by managerScene() and null in the tests that use the bar and the view, which
    // have no such holder.
    QObject* manager = nullptr;
};

TEST_F(MacroViewsTest, DefinitionsAreNamedByTheirIndexAndOutsideTheArrayGiveNothing)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    // Guards the constant that the other tests count with: a macro added to the array fails here
    // first.
    EXPECT_EQ(QQmlListReference(manager, "macroArray").count(), DefinitionCount);

    // Indexes 21 to 41 are left out since their texts are not fixed. The mute and spill names
    // contain the name of a control group and are checked in the loop below, and 41 changes with
    // the crossfade state, which has a test of its own.
    const QList<QPair<int, QString>> names = {
        {0, "Session Menu"},       {1, "Update Snapshot"},        {2, "Save Session"},
        {3, "Overview"},           {4, "Spill Set"},              {5, "Select HPFs"},
        {6, "Select Dynamics 1"},  {7, "Select Dynamics 2"},      {8, "Graphic Equalisers"},
        {9, "Macros"},             {10, "FX Menu"},               {11, "Matrix"},
        {12, "Aux on Faders"},     {13, "Mute All"},              {14, "Unmute All"},
        {15, "Lock Surface"},      {16, "Listen to Copied Audio"}, {17, "Listen to Sources"},
        {18, "Aux Sends View"},    {19, "Global Tap Tempo"},      {20, "Insert Snapshot"},
        {42, "Reset Automixer A Weights"}, {43, "Reset Automixer B Weights"},
        {44, "Reset All Automixer Weights"}, {45, "AMM Weights on Faders"}, {46, "Send GPO ON"},
        {47, "Send GPO OFF"},      {48, "Re-Fire Current Snapshot"},
    };
    for (const auto& [index, expected] : names)
        EXPECT_EQ(name(index), expected) << index;
    // Ten control groups take two runs of indexes, muting from 21 and spilling from 31. The last
    // group, k = 9, gives 30 and 40, so the runs touch without overlapping.
    for (int k = 0; k < 10; ++k) {
        const QString group = console->controlGroups()->channel(k)->name();
        EXPECT_EQ(name(21 + k), "Mute " + group);
        EXPECT_EQ(name(31 + k), "Spill " + group);
    }

    EXPECT_TRUE(call(manager, "isCheckable", {12}).toBool());
    EXPECT_TRUE(call(manager, "isCheckable", {19}).toBool());
    EXPECT_TRUE(call(manager, "isCheckable", {45}).toBool());
    EXPECT_FALSE(call(manager, "isCheckable", {13}).toBool());
    EXPECT_EQ(call(manager, "iconRotation", {48}).toInt(), 90);
    EXPECT_EQ(call(manager, "iconRotation", {0}).toInt(), 0);

    // Outside the array: empty texts, black, no rotation, nothing to run.
    for (int outside : {DefinitionCount, -1}) {
        // Takes the index just past the end, 49, and one below zero, so that both bounds are
        // tried.
        SCOPED_TRACE(outside);
        EXPECT_EQ(name(outside), QString());
        EXPECT_EQ(call(manager, "iconUrl", {outside}).toString(), QString());
        // An invalid QColor does not equal black, so this also requires that a real colour comes
        // back and not an undefined value.
        EXPECT_EQ(call(manager, "color", {outside}).value<QColor>(), QColor("black"));
        EXPECT_EQ(call(manager, "iconRotation", {outside}).toInt(), 0);
        EXPECT_FALSE(call(manager, "isCheckable", {outside}).toBool());
        EXPECT_FALSE(call(manager, "isChecked", {outside}).toBool());
        // Has no result to look at. The check after the loop shows that neither index reached the
        // view stack.
        run(outside);
    }
    EXPECT_TRUE(viewStackCalls(*scene).isEmpty());
}

TEST_F(MacroViewsTest, ControlGroupMacrosMuteAndSpillTheirGroupAndSayWhatTheyWouldDoNext)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    Channel* group = console->controlGroups()->channel(0);
    auto* controlGroup = qobject_cast<UserInterface::ControlGroupChannel*>(group);
    ASSERT_TRUE(controlGroup);
    // The macro toggles, so the checks below mean something only when the group starts unmuted.
    ASSERT_FALSE(group->muteEnabled());

    // The same call mutes and then unmutes. The name tells the next step and not the present
    // state: once the group is muted it reads "UnMute".
    run(21);
    EXPECT_TRUE(group->muteEnabled());
    EXPECT_EQ(name(21), "UnMute " + group->name());
    run(21);
    EXPECT_FALSE(group->muteEnabled());
    EXPECT_EQ(name(21), "Mute " + group->name());

    // Grey without spill members, the control-group colour with them.
    EXPECT_EQ(call(manager, "color", {31}).value<QColor>(), ConsoleColors::instance()->mediumGrey());
    // The channel becomes a member of the group and is then chosen for spilling. The colour is
    // asked for again afterwards, with the same manager, and has to follow.
    controlGroup->addChannel(channel(0));
    controlGroup->addSpillSelection(channel(0));
    EXPECT_EQ(call(manager, "color", {31}).value<QColor>(), ConsoleColors::instance()->cgChannel());
    // Compares pointers: the console shows the group's own selection model and not a copy. The
    // second run finds this spill open and closes it, which leaves the console with no spill model
    // at all.
    run(31);
    EXPECT_EQ(console->cgSpillModel(), controlGroup->spillSelection());
    EXPECT_EQ(name(31), "Close " + group->name() + " Spill");
    run(31);
    EXPECT_EQ(console->cgSpillModel(), nullptr);
    EXPECT_EQ(name(31), "Spill " + group->name());
}

TEST_F(MacroViewsTest, CrossfadeAndOutputMacrosSwitchTheSessionAndTheGeneralPurposeOutput)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    // Start state of another toggle: with crossfades on, the macro offers to disable them.
    ASSERT_TRUE(coreScope.crossfades);
    EXPECT_EQ(name(41), QStringLiteral("Disable All Crossfades"));
    run(41);
    EXPECT_FALSE(coreScope.crossfades);
    EXPECT_EQ(name(41), QStringLiteral("Enable All Crossfades"));

    // Unlike the macros above these two set a fixed state, one on and one off, and do not look at
    // the state before.
    run(46);
    EXPECT_TRUE(gpioDevice->outputState);
    run(47);
    EXPECT_FALSE(gpioDevice->outputState);
}

TEST_F(MacroViewsTest, CheckableMacrosSetTheirPreferenceAndShowItsState)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    // Each index is tried off, on and off again, so the macro has to follow the argument in both
    // directions. The loop ends with both preferences off, from where the checks below start.
    for (int index : {12, 45}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(call(manager, "isChecked", {index}).toBool());
        run(index, true);
        EXPECT_TRUE(call(manager, "isChecked", {index}).toBool());
        run(index, false);
        EXPECT_FALSE(call(manager, "isChecked", {index}).toBool());
    }
    // The loop asked only the manager, which could agree with itself. Here the preference object
    // is read directly, to show that the state was stored there. The colour of 45 is taken while
    // its preference is on.
    run(12, true);
    EXPECT_TRUE(macroPreferences.auxesToFadersEnabled());
    run(45, true);
    EXPECT_TRUE(macroPreferences.automixerWeightsOnFaders());
    EXPECT_EQ(call(manager, "color", {45}).value<QColor>(), ConsoleColors::instance()->red());
}

TEST_F(MacroViewsTest, ListeningMacrosSwitchOnlyRecordingInsertsWithARoutedReturn)
{
    Channel* routed = channel(0);
    Channel* unrouted = channel(1);
    // Both channels go into the same bank, so the routing of the return is what tells them apart.
    addBankWith(0, {0, 1});
    // Gives a source to the right socket alone, which is enough for the insert to count as routed.
    // Channel 1 gets no source.
    routed->recordingInsert()->audioReceiver()->rightSocket()->setAudioSource(
        channel(5)->output()->audioSource()->leftSocket());
    ASSERT_TRUE(routed->recordingInsert()->audioReceiver()->rightSocket()->isRouted());

    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    run(16);
    EXPECT_TRUE(routed->recordingInsert()->enabled());
    EXPECT_FALSE(unrouted->recordingInsert()->enabled());
    // Goes back from listening to the copied audio to listening to the sources, which switches the
    // same insert off again.
    run(17);
    EXPECT_FALSE(routed->recordingInsert()->enabled());
}

TEST_F(MacroViewsTest, SnapshotMacrosActOnlyWhileNoRecallEditOrMultiEditRuns)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    struct Row
    {
        // The first three are the states that hold snapshots back, tried one at a time so that a
        // single one is shown to be enough; allowed is whether saving and creating get through.
        bool loading, editing, multiEditing;
        bool allowed;
    };
    const Row table[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(::testing::Message() << row.loading << row.editing << row.multiEditing);
        sceneSnapshots.set(row.loading, row.editing, row.multiEditing);
        // Cleared after the state was set, so the list holds just what the three macros below ask
        // for.
        sceneSnapshots.calls.clear();
        run(1);
        run(20);
        run(48);
        // Re-firing with macro 48 goes through in all four rows; the states hold back only saving
        // with 1 and creating with 20. A blocked row therefore still has one call.
        const QStringList expected = row.allowed ? QStringList{"saveSnapshot(2)", "createSnapshot(2)", "loadSnapshot(2)"}
                                                 : QStringList{"loadSnapshot(2)"};
        EXPECT_EQ(sceneSnapshots.calls, expected);
        // The button shows the same condition: macro 1 is green while it would act and grey while
        // it is blocked.
        const QColor colour = call(manager, "color", {1}).value<QColor>();
        EXPECT_EQ(colour, row.allowed ? QColor("#33CC66") : ConsoleColors::instance()->mediumGrey());
    }
}

TEST_F(MacroViewsTest, MacrosOpenTheirViewsAndAskTheWindow)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    auto& stack = scene->engine().viewStack();
    // The expected strings are what the recording stack writes down: the function's name followed
    // by its arguments, for openView the file, the title and a flag.
    const QList<QPair<int, QStringList>> table = {
        {0, {"openView SessionMenu.qml Session true"}},
        {3, {"toggleOverview"}},
        {4, {"toggleSpillSet"}},
        {8, {"openView GraphicEqualisersView.qml Graphic Equalisers true"}},
        {9, {"openView MacroView.qml Macros true"}},
        {10, {"openView FXMenuView.qml FX Menu true"}},
        {11, {"openView MatrixView.qml Matrix true"}},
        {15, {"lockConsole"}},
        {18, {"openView ChannelAuxSendsSetup.qml Aux Sends true"}},
    };
    for (const auto& [index, expected] : table) {
        SCOPED_TRACE(index);
        // Without this the calls of earlier rows would still be in the list, and the comparison of
        // the whole list would fail from the second row on.
        stack.clearCalls();
        run(index);
        EXPECT_EQ(stack.calls(), expected);
    }

    // The aux sends need an input channel selected.
    EXPECT_EQ(console->currentSelection(), channels->firstInputChannel());

    // The block macros open nothing. They close the views that cover the channel and then choose a
    // block in the window's channel content, so their result is read from there.
    QObject* window = scene->engine().window();
    const QList<QPair<int, int>> blocks = {{5, StripBlockType::EQBlock},
                                           {6, StripBlockType::Dynamics1Block},
                                           {7, StripBlockType::Dynamics2Block}};
    for (const auto& [index, block] : blocks) {
        SCOPED_TRACE(index);
        stack.clearCalls();
        run(index);
        EXPECT_EQ(stack.calls(), QStringList{"closeAllViews"});
        EXPECT_EQ(window->property("channelContent").value<QObject*>()->property("selectedBlockType").toInt(), block);
    }
}

TEST_F(MacroViewsTest, MuteAllWalksBanksMasterBankAndUnassignedChannelsLeavingControlGroupMutesAlone)
{
    Channel* input = firstOfType(KestruneTypes::StripTypeInput);
    Channel* aux = firstOfType(KestruneTypes::StripTypeAux);
    Channel* group = firstOfType(KestruneTypes::StripTypeGroup);
    Channel* master = firstOfType(KestruneTypes::StripTypeMaster);
    Channel* matrix = firstOfType(KestruneTypes::StripTypeMatrix);
    Channel* controlGroup = firstOfType(KestruneTypes::StripTypeControlGroup);
    Channel* solo = firstOfType(KestruneTypes::StripTypeSolo);
    Channel* groupMuted = channel(1);
    Channel* unassigned = channel(2);
    // Put into no bank and not among the unused channels, so the walk has no way to it. It shows
    // that muting does not simply run over every channel the console has.
    Channel* notShown = channel(3);

    UserInterface::ChannelBank* first = addBank(0);
    first->insertRow(0, input);
    first->insertRow(1, controlGroup);
    first->insertRow(2, groupMuted);
    first->insertRow(3, solo);
    // Row 4 is filled while nothing is put into rows 0 to 3, so the walk has to go past empty rows
    // and may not stop at the first one.
    addBank(1)->insertRow(4, aux);
    UserInterface::ChannelBank* masterBank = addBank(2);
    masterBank->insertRow(0, master);
    masterBank->insertRow(1, group);
    masterBank->insertRow(2, matrix);
    console->setMasterBank(masterBank);
    console->unusedChannels()->appendRow(unassigned);

    // The control group mutes one of its members.
    qobject_cast<UserInterface::ControlGroupChannel*>(controlGroup)->addChannel(groupMuted);
    // Set after the member was added and before the macro runs, so that the member is muted by its
    // group when the walk meets it.
    controlGroup->setMuteEnabled(true);
    ASSERT_TRUE(groupMuted->controlGroupMuted());
    // The member's own mute is a separate flag from the one its group causes. It is remembered
    // here whatever it is, and neither macro may change it.
    const bool ownMute = groupMuted->muteEnabled();

    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    run(13);
    // Covers the three places the walk visits: the ordinary banks, the master bank and the list of
    // unused channels.
    for (Channel* muted : {input, aux, group, master, matrix, unassigned})
        EXPECT_TRUE(muted->muteEnabled()) << qPrintable(muted->name());
    EXPECT_EQ(groupMuted->muteEnabled(), ownMute);
    // The solo channel sits in the first bank like the input and is still passed over.
    EXPECT_FALSE(solo->muteEnabled());
    EXPECT_FALSE(notShown->muteEnabled());
    EXPECT_TRUE(controlGroup->muteEnabled());

    // Unmute All asks first; OK unmutes every audio channel the walk finds.
    auto& stack = scene->engine().viewStack();
    stack.clearCalls();
    run(14);
    ASSERT_EQ(stack.calls().size(), 1);
    // Only the end is compared, since the first argument is a component here and not a file name
    // with a fixed text.
    EXPECT_TRUE(stack.calls().first().endsWith(" Confirm Unmute All false")) << qPrintable(stack.calls().first());
    // Asking alone must change nothing: the input is still muted while the question is open.
    EXPECT_TRUE(input->muteEnabled());
    // The recording stack only notes what it is given and shows nothing, so the test builds the
    // dialog itself. The component's own creation context is passed on, so that names used in the
    // dialog resolve as they do where it was declared.
    auto* component = qobject_cast<QQmlComponent*>(stack.openedItems().last().value<QObject*>());
    ASSERT_TRUE(component);
    std::unique_ptr<QObject> dialog(component->create(component->creationContext()));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Confirm Unmute All"));
    EXPECT_EQ(dialog->property("text").toString(),
              QStringLiteral("This will un-mute ALL audio channels in this session, regardless of their previous "
                             "state. Continue?"));
    // The dialog's type is known only to QML, so its signal is emitted by name. The handler
    // attached to it does the unmuting.
    QMetaObject::invokeMethod(dialog.get(), "okClicked");
    for (Channel* unmuted : {input, aux, group, master, matrix, unassigned})
        EXPECT_FALSE(unmuted->muteEnabled()) << qPrintable(unmuted->name());
    EXPECT_EQ(groupMuted->muteEnabled(), ownMute);
    EXPECT_TRUE(controlGroup->muteEnabled());
}

TEST_F(MacroViewsTest, AutomixerResetsAskAndThenShowWhatWasReset)
{
    auto scene = managerScene();
    ASSERT_TRUE(scene->isReady());
    auto& stack = scene->engine().viewStack();
    // The recording automixer announces each request as a signal, so the spies count requests and
    // keep their arguments.
    QSignalSpy mixerResets(automixerDevice.get(), &RecordingAutomixer::resetMemberWeightForMixer);
    QSignalSpy allResets(automixerDevice.get(), &RecordingAutomixer::resetAllMemberWeights);
    struct Row
    {
        int macro;
        const char* question;
        const char* done;
    };
    const Row table[] = {
        {42, "Reset weights for all channels in AMM A?", "AMM A weights reset in snapshot"},
        {43, "Reset weights for all channels in AMM B?", "AMM B weights reset in snapshot"},
        {44, "Reset weights of all channels?", "All weights reset in snapshot"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.macro);
        stack.clearCalls();
        run(row.macro);
        ASSERT_EQ(stack.calls().size(), 1);
        EXPECT_TRUE(stack.calls().first().endsWith(" Confirm Reset false")) << qPrintable(stack.calls().first());
        // Checked before OK, so it counts the rows already finished: 0 for macro 42, 1 for 43 and
        // 2 for 44. A reset done without waiting for the answer would make it one too many.
        EXPECT_EQ(mixerResets.count() + allResets.count(), row.macro - 42);
        auto* component = qobject_cast<QQmlComponent*>(stack.openedItems().last().value<QObject*>());
        ASSERT_TRUE(component);
        // One component serves three questions, so the properties handed to the stack with it have
        // to be given at creation. Without them the text would not be that of the row.
        std::unique_ptr<QObject> dialog(
            component->createWithInitialProperties(stack.openedProperties().last(), component->creationContext()));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Confirm Reset"));
        EXPECT_EQ(dialog->property("text").toString(), QString::fromUtf8(row.question));
        QMetaObject::invokeMethod(dialog.get(), "okClicked");
        // The indicator is the last call, made after OK. Its title and message are joined by a
        // slash.
        EXPECT_EQ(stack.calls().last(), QStringLiteral("showIndicator Weights reset / ") + row.done);
    }
    ASSERT_EQ(mixerResets.count(), 2);
    // In the order of the table: A from the first row, B from the second. The third row resets
    // everything with a single request and not with one for each mixer.
    EXPECT_EQ(mixerResets.at(0).at(0).value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::A);
    EXPECT_EQ(mixerResets.at(1).at(0).value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::B);
    EXPECT_EQ(allResets.count(), 1);
}

TEST_F(MacroViewsTest, BarPagesHoldTenButtonsPerScreenButTheLast)
{
    for (int screens : {2, 3}) {
        SCOPED_TRACE(screens);
        auto scene = barAndView(screens);
        ASSERT_TRUE(scene->isReady());
        QQuickItem* bar = scene->item("bar");
        // The last screen is kept free of the bar. Two screens give 10 buttons on 640 pixels,
        // three give 20 on 1280, and a button stays 64 wide in both.
        EXPECT_EQ(bar->property("pageSize").toInt(), 10 * (screens - 1));
        EXPECT_DOUBLE_EQ(bar->width(), 640.0 * (screens - 1));
        EXPECT_DOUBLE_EQ(bar->property("buttonWidth").toReal(), 64.0);
    }
}

TEST_F(MacroViewsTest, BarClickRunsTheMacroAndSwipesTurnPagesWhileTheMacroViewIsClosed)
{
    // Twelve macros at ten to a page: the first ten fill page 0, and 13 and 14 stand alone on page
    // 1. Removing those two further down leaves exactly one full page.
    place({46, 47, 0, 3, 4, 8, 9, 10, 11, 15, 13, 14});
    auto scene = barAndView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* bar = scene->item("bar");
    QQuickItem* dots = scene->item("pageDots");
    EXPECT_EQ(bar->property("pageCount").toInt(), 2);
    EXPECT_TRUE(dots->isVisible());

    QList<QQuickItem*> shown = named(bar, "macroBarButton");
    ASSERT_GE(shown.size(), 10);
    EXPECT_EQ(shown.first()->property("title").toString(), QStringLiteral("Send GPO ON"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(buttonOf(bar, "macroBarButton", 46)));
    EXPECT_TRUE(gpioDevice->outputState);
    // A press and hold acts as a click.
    hold(*scene, buttonOf(bar, "macroBarButton", 47));
    scene->release();
    EXPECT_FALSE(gpioDevice->outputState);

    // A swipe to the left shows the next page.
    const QPoint from = ControlScene::centreOf(buttonOf(bar, "macroBarButton", 9));
    scene->drag(from, from - QPoint(300, 0));
    EXPECT_EQ(bar->property("currentPage").toInt(), 1);
    QObject* animation = bar->findChild<QObject*>(QStringLiteral("pageAnimation"));
    ASSERT_TRUE(animation);
    // The page number changes at once while the list is still moving, so the scroll position is
    // compared only after the animation has ended. One page is 640 pixels.
    QTRY_VERIFY_WITH_TIMEOUT(!animation->property("running").toBool(), 2000);
    EXPECT_DOUBLE_EQ(scene->item("macroList")->property("contentX").toReal(), 640.0);

    // Taking macros off the bar leaves no second page: the bar goes back to the first.
    KestruneCore::MacroManager::instance()->removeMacro(13);
    KestruneCore::MacroManager::instance()->removeMacro(14);
    EXPECT_EQ(bar->property("currentPage").toInt(), 0);
    EXPECT_FALSE(dots->isVisible());

    // With the macro view open a click runs nothing and the dots are hidden.
    place({13, 14});
    EXPECT_TRUE(dots->isVisible());
    // The bar takes the macro view as open while this property holds an object, and as closed when
    // it is null.
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(scene->item("view")));
    EXPECT_FALSE(dots->isVisible());
    // The click below goes to a point in the window, so the buttons have to stand still first.
    QTRY_VERIFY_WITH_TIMEOUT(!animation->property("running").toBool(), 2000);
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(buttonOf(bar, "macroBarButton", 46)));
    // The output was switched off by macro 47 above, so it would be on now if the click had run
    // macro 46.
    EXPECT_FALSE(gpioDevice->outputState);

    // Closing the macro view brings the first page back.
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(nullptr));
    // Starts from the second page, since the return to the first could not be seen otherwise.
    call(bar, "showPage", {1});
    EXPECT_EQ(bar->property("currentPage").toInt(), 1);
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(scene->item("view")));
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_EQ(bar->property("currentPage").toInt(), 0);
}

TEST_F(MacroViewsTest, DraggingABarButtonOverAnotherExchangesThemAndDroppingOnItselfChangesNothing)
{
    place({0, 3, 4, 8});
    auto scene = barAndView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* bar = scene->item("bar");
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(scene->item("view")));

    // Held and let go where it was: nothing moves.
    hold(*scene, buttonOf(bar, "macroBarButton", 3));
    // Three pixels stay well within the 64 of the button, so the drop lands on the button's own
    // place.
    scene->moveTo(ControlScene::centreOf(buttonOf(bar, "macroBarButton", 3)) + QPoint(3, 0), 2);
    scene->release();
    EXPECT_EQ(placedIndexes(), QList<int>({0, 3, 4, 8}));

    // Macro 0 goes from the first place to the third, where 4 was. The ones it passes each move
    // one place to the left: 0, 3, 4, 8 becomes 3, 4, 0, 8.
    hold(*scene, buttonOf(bar, "macroBarButton", 0));
    scene->moveTo(ControlScene::centreOf(buttonOf(bar, "macroBarButton", 4)));
    scene->release();
    EXPECT_EQ(placedIndexes(), QList<int>({3, 4, 0, 8}));
    // The new places are stored with the macros.
    for (int row = 0; row < macros->count(); ++row)
        EXPECT_EQ(macros->itemAt(row)->modelIndex(), row);

    // Near the right edge the bar scrolls by whole buttons, however long the pointer stays.
    place({9, 10, 11, 12, 13, 14, 15, 16});
    // The list makes the new buttons before the next frame.
    scene->grab();
    QQuickItem* list = scene->item("macroList");
    // Macro 14 is the tenth button, the last one wholly in sight, so only a short way is left to
    // the edge.
    QQuickItem* nearEdge = buttonOf(bar, "macroBarButton", 14);
    ASSERT_TRUE(nearEdge);
    hold(*scene, nearEdge);
    // Five pixels from the right end of the 640 wide bar. The scroll position is read before the
    // release, while the drag still goes on.
    scene->moveTo(QPoint(635, 48), 2);
    const qreal scrolled = list->property("contentX").toReal();
    EXPECT_GT(scrolled, 0.0);
    // Together with the two limits this leaves 64 or 128, one button or two.
    EXPECT_DOUBLE_EQ(std::fmod(scrolled, 64.0), 0.0);
    EXPECT_LE(scrolled, 2 * 64.0);
    scene->release();
}

TEST_F(MacroViewsTest, MacroViewListsWhatIsNotPlacedAndTradesButtonsWithTheBar)
{
    place({0, 3});
    auto scene = barAndView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* bar = scene->item("bar");
    QQuickItem* view = scene->item("view");
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(view));
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Macros"));
    EXPECT_EQ(view->property("titleColor").value<QColor>(), QColor("orange"));
    // The view's model of the macros still to be placed. It stays the same object through the
    // test, so its count can be read again after each drag.
    auto* available = view->property("available").value<UserInterface::MacroModel*>();
    ASSERT_TRUE(available);
    EXPECT_EQ(available->count(), DefinitionCount - 2);
    EXPECT_FALSE(available->contains(0));
    EXPECT_FALSE(available->contains(3));
    EXPECT_EQ(textOf(scene->item("macroViewHint")),
              QStringLiteral("Drag macros to the macro bar or away from the macro bar."));

    // A view button dropped on the bar is placed last and leaves the view.
    hold(*scene, buttonOf(view, "macroViewButton", 4));
    // The two placed buttons end at x 128, so this point is on the bar but past them, and the
    // macro goes to the end.
    scene->moveTo(QPoint(400, 20));
    scene->release();
    EXPECT_EQ(placedIndexes(), QList<int>({0, 3, 4}));
    EXPECT_FALSE(available->contains(4));
    EXPECT_EQ(available->count(), DefinitionCount - 3);

    // A bar button dropped on the view leaves the bar and comes back to the view.
    hold(*scene, buttonOf(bar, "macroBarButton", 0));
    scene->moveTo(QPoint(300, 300));
    scene->release();
    EXPECT_EQ(placedIndexes(), QList<int>({3, 4}));
    EXPECT_TRUE(available->contains(0));
    // Taking a macro off the bar also deletes it from the repository. The earlier drag onto the
    // bar deleted nothing, so 0 is the only entry.
    EXPECT_EQ(macroRepository.deleted, std::vector<int>({0}));

    // A view button dropped back on the view stays.
    const int count = available->count();
    hold(*scene, buttonOf(view, "macroViewButton", 5));
    scene->moveTo(QPoint(500, 300));
    scene->release();
    EXPECT_EQ(available->count(), count);
    EXPECT_TRUE(available->contains(5));
    EXPECT_EQ(placedIndexes(), QList<int>({3, 4}));

    // Activated after the session placed more, the view drops them; with everything placed
    // it says so.
    for (int index = 0; index < DefinitionCount; ++index)
        KestruneCore::MacroManager::instance()->createMacro(index, macros->count());
    view->setProperty("viewStatus", ViewStatusActive);
    EXPECT_EQ(available->count(), 0);
    EXPECT_EQ(textOf(scene->item("macroViewHint")),
              QStringLiteral("No macros left. Drag them back from Macro bar to here."));
}

// Placing one macro after another from the same screenful: each placed button leaves an
// empty cell, so the next one is where the user saw it; the grid closes up when the view is
// shown again.
TEST_F(MacroViewsTest, MacroViewKeepsItsButtonsInPlaceWhileMacrosArePlaced)
{
    auto scene = barAndView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* bar = scene->item("bar");
    QQuickItem* view = scene->item("view");
    bar->setProperty("macroView", QVariant::fromValue<QObject*>(view));
    auto* available = view->property("available").value<UserInterface::MacroModel*>();
    ASSERT_TRUE(available);
    // Renders a frame first, so that the buttons exist and have their final places when these are
    // noted.
    scene->grab();
    QMap<int, QPoint> seen;
    for (int macroIndex : {0, 1, 2, 3}) {
        QQuickItem* button = buttonOf(view, "macroViewButton", macroIndex);
        ASSERT_TRUE(button);
        seen.insert(macroIndex, ControlScene::centreOf(button));
    }

    // Held where each was first seen, one after the other.
    for (int macroIndex : {1, 2, 0}) {
        SCOPED_TRACE(macroIndex);
        scene->grab();
        // Presses the noted point without looking for the button. If the grid had closed up after
        // macro 1 was taken, another macro would be under the point of 2 and the placed order
        // would come out wrong.
        hold(*scene, seen.value(macroIndex));
        scene->moveTo(QPoint(600, 20));
        scene->release();
    }
    EXPECT_EQ(placedIndexes(), QList<int>({1, 2, 0}));
    EXPECT_EQ(available->count(), DefinitionCount - 3);
    EXPECT_FALSE(available->contains(0) || available->contains(1) || available->contains(2));
    scene->grab();
    QQuickItem* fourth = buttonOf(view, "macroViewButton", 3);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(ControlScene::centreOf(fourth), seen.value(3));

    // Shown again, the view lists the rest from its first cell.
    view->setProperty("viewStatus", ViewStatusActive - 1);
    view->setProperty("viewStatus", ViewStatusActive);
    scene->grab();
    QQuickItem* fifth = buttonOf(view, "macroViewButton", 4);
    ASSERT_TRUE(fifth);
    // With 0, 1 and 2 gone, 3 moves up to the cell that 0 had and 4 to the cell of 1.
    EXPECT_EQ(ControlScene::centreOf(buttonOf(view, "macroViewButton", 3)), seen.value(0));
    EXPECT_EQ(ControlScene::centreOf(fifth), seen.value(1));
}

TEST_F(MacroViewsTest, HoldingTheEmptyBarOpensTheMacroView)
{
    auto scene = barAndView();
    ASSERT_TRUE(scene->isReady());
    auto& stack = scene->engine().viewStack();
    stack.clearCalls();
    // Nothing has been placed, so the centre of the bar is free of buttons and the hold reaches
    // the bar itself.
    hold(*scene, scene->item("bar"));
    scene->release();
    EXPECT_EQ(stack.calls(), QStringList{"openView MacroView.qml Macros true"});

    // Not while macros are placed.
    place({0});
    stack.clearCalls();
    hold(*scene, scene->item("emptyBarArea"));
    scene->release();
    EXPECT_TRUE(stack.calls().isEmpty());
}

} // namespace
