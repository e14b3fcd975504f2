/*
 * Loads the AudioChannelSetup and ChannelCopyView pages in a test scene and checks them in both
 * directions: a change to a strip has to show in the page's actions, arrows and rotaries, and a
 * trigger, click or turn on the page has to change the strip or land as a call on the recording
 * view stack. The strip under test is kept in m_selection and handed to the scene's uiModel once
 * the scene is built, because the audio page binds its channel to uiModel.currentSelection. A test
 * therefore picks its strip, then builds the scene, then looks up actions and items in it.
 */
#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "core/console/IInputChannel.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/SignalGeneratorSenderSocket.h"
#include "tests/support/TestSockets.h"
#include "tests/ui/views/ChannelSetupViewFixture.h"
#include "ui/io/AudioReceiver.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelAutoMixer.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"
#include "ui/strip/SoloChannel.h"
#include "ui/strip/Valvora.h"
#include "ui/layout/ChannelModel.h"
#include "ui/scene/ConsoleColors.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::ChannelAutoMixer;
using UserInterface::Channel;
using T = KestruneTypes::StripType;

// The window's block selection after a clear.
constexpr int OutputBlock = 7;

// The helpers here differ from the base fixture in one point: a scene made through them gets
// m_selection as the console's selected channel. The strip has to be stored before the scene is
// made.
class ChannelSetupBodiesTest : public ChannelSetupViewFixture
{
protected:
    // Stores the strip before loading, since the page text names no strip and reads the current
    // selection instead. The page is loaded with active set to true, because the rotaries go
    // inactive without it, as the rotaries test shows at its end.
    std::unique_ptr<ControlScene> audioBody(Channel* strip)
    {
        selectForScene(strip);
        return page("AudioChannelSetup", "active: true; channel: uiModel.currentSelection");
    }

    // The scenes read the channel through the console's selection.
    void selectForScene(Channel* strip) { m_selection = strip; }

    // Stands in front of the base scene() for calls made in this class, so page(), and audioBody()
    // through it, get the selection applied. The selection comes after the base has built the
    // scene, so the page's bindings have to settle on the strip by change and not just at
    // creation.
    std::unique_ptr<ControlScene> scene(const QByteArray& body, const QSize& size)
    {
        // The class name in front is needed: a bare scene() would call this method again without
        // end.
        auto made = ConsoleViewFixture::scene(body, size);
        made->engine().uiModel().selectChannel(m_selection);
        return made;
    }
    // Pastes the type and its properties into QML source, so properties has to be valid QML with
    // its entries parted by semicolons or line breaks. The object name "page" is what body() looks
    // up later.
    std::unique_ptr<ControlScene> page(const QByteArray& type, const QByteArray& properties)
    {
        const QSize size(1600, 800);
        // The item size in the text repeats the 1600 x 800 given as the scene size; change both
        // together so that clicks at item centres stay inside the window.
        return scene(type + " { objectName: \"page\"; visible: true; width: 1600; height: 800\n" + properties + "\n}",
                     size);
    }

    // Makes an input channel's automixer take part: mono, in mixer A, mixer A on.
    void activateAutomixer(Channel* strip)
    {
        // The three settings work together: the arrows test later switches mixer A off again and
        // the channel no longer counts as taking part. The strip is left mono afterwards, which
        // callers build on.
        strip->setStereo(false);
        strip->channelAutomixer()->setAutomixerMode(ChannelAutoMixer::MixerA);
        automixer.setMixerAEnabled(true);
        // A fatal assertion needs a void function and leaves just this helper, so after a failure
        // here the calling test still runs on, with the failure recorded.
        ASSERT_TRUE(strip->channelAutomixer()->active());
    }

    static QQuickItem* body(ControlScene& scene) { return scene.item("page"); }
    static QObject* window(ControlScene& scene) { return scene.engine().window(); }
    // The object behind the window's channelContent property, which holds selectedBlockType. The
    // bus mode test writes a block there before the change and reads it back after.
    static QObject* channelContent(ControlScene& scene)
    {
        return window(scene)->property("channelContent").value<QObject*>();
    }

    // Null until selectForScene() is called, directly or by audioBody(). Changing it later does
    // not touch a scene that is already built.
    Channel* m_selection = nullptr;
};

// The six kinds share one row of ten actions in a fixed order, and just the enabled state differs.
// Names and enabled names are gathered in one pass, so both lists keep the page's order and both
// comparisons are sensitive to it.
TEST_F(ChannelSetupBodiesTest, AudioActionsComeInOrderAndAreEnabledByChannelKind)
{
    const QStringList order = {"stereoModeAction", "monoStereoAction", "auxModeAction", "groupModeAction",
                               "safesAction", "listenAction", "soloModeAction", "copyChannelAction",
                               "presetsAction", "gangAction"};
    struct Case
    {
        T type;
        QStringList enabled;
    };
    // Appended after a kind's own mode actions in five of the cases. That matches the page order,
    // because the mode actions used there stand before safesAction and the two between safesAction
    // and copyChannelAction are enabled for solo alone.
    const QStringList common = {"safesAction", "copyChannelAction", "presetsAction", "gangAction"};
    const Case cases[] = {
        {T::StripTypeInput, QStringList{"monoStereoAction"} + common},
        {T::StripTypeAux, QStringList{"monoStereoAction", "auxModeAction"} + common},
        {T::StripTypeGroup, QStringList{"monoStereoAction", "groupModeAction"} + common},
        {T::StripTypeMaster, QStringList{"stereoModeAction"} + common},
        {T::StripTypeMatrix, common},
        {T::StripTypeSolo, {"monoStereoAction", "listenAction", "soloModeAction"}},
    };
    // Make sure a group bus exists.
    Channel* lastBus = nullptr;
    // There is no break, so the last aux strip is the one converted. That leaves an earlier aux
    // for firstOfType() in the aux case; with a single aux strip that case would find none.
    for (int row = 0; row < channels->count(); ++row) {
        if (channels->at(row)->type() == T::StripTypeAux)
            lastBus = channels->at(row);
    }
    ASSERT_TRUE(lastBus);
    lastBus->setType(T::StripTypeGroup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        selectForScene(firstOfType(c.type));
        auto scene = page("AudioChannelSetup", "active: true; channel: uiModel.currentSelection");
        ASSERT_TRUE(scene->isReady());
        QStringList names;
        QStringList enabledNames;
        for (QObject* candidate : actionsOf(body(*scene))) {
            names << candidate->objectName();
            if (enabled(candidate))
                enabledNames << candidate->objectName();
        }
        EXPECT_EQ(names, order);
        EXPECT_EQ(enabledNames, c.enabled);
    }
}

// Runs one input through a chain of steps, each starting from the state the one before left: to
// stereo and back with the automixer inactive, then to stereo with it active, once declined and
// once accepted.
TEST_F(ChannelSetupBodiesTest, GoingStereoAsksOnlyWhileAMonoInputsAutomixerIsActive)
{
    Channel* input = channel(0);
    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    QObject* toggle = action(body(*scene), "monoStereoAction");
    // The label and icon name the current state, not what a press will bring: "Mono" is shown
    // while the strip is mono.
    EXPECT_EQ(textOf(toggle), QStringLiteral("Mono"));
    EXPECT_EQ(iconOf(toggle), QStringLiteral("/img/channelsetup/mono"));

    // Inactive automixer: at once.
    trigger(toggle);
    EXPECT_TRUE(input->isStereo());
    EXPECT_EQ(textOf(toggle), QStringLiteral("Stereo"));
    // An empty list of opened items is the proof that the switch was made without a question.
    EXPECT_TRUE(scene->engine().viewStack().openedItems().isEmpty());
    trigger(toggle);
    EXPECT_FALSE(input->isStereo()) << "going mono never asks";

    activateAutomixer(input);
    trigger(toggle);
    // The trigger has only opened the question, so the strip must still be mono until an answer
    // comes.
    EXPECT_FALSE(input->isStereo());
    // Compares the end of the recorded call, which holds the dialog title and the closing flag,
    // and leaves its beginning open.
    EXPECT_TRUE(lastOpenedName(*scene).endsWith(QStringLiteral(" Switch stereo mode? false")));
    auto declined = openedDialog(*scene);
    ASSERT_TRUE(declined);
    expectQuestion(declined.get(), "Switch stereo mode?",
                   "Changing stereo mode will disable Automixer on this channel. Continue?", "OK", "Cancel");
    answer(declined.get(), false);
    EXPECT_FALSE(input->isStereo());

    // The question has to come up again, since declining left the strip mono and the automixer
    // active.
    trigger(toggle);
    auto accepted = openedDialog(*scene);
    answer(accepted.get(), true);
    EXPECT_TRUE(input->isStereo());
}

// The main action does not change the mode, it opens a menu, and the picks do the work. The menu
// is opened once, before the loop, so from the second pick on the actions are triggered while it
// is closed and must still work.
TEST_F(ChannelSetupBodiesTest, MasterStereoModeExpandsToTheFourModes)
{
    Channel* master = firstOfType(T::StripTypeMaster);
    auto scene = audioBody(master);
    ASSERT_TRUE(scene->isReady());
    QObject* mode = action(body(*scene), "stereoModeAction");
    trigger(mode);
    EXPECT_TRUE(mode->property("expanded").toBool());
    const std::pair<const char*, Channel::ChannelMode> picks[] = {
        {"lcrModeAction", Channel::LCR}, {"lrmModeAction", Channel::LRM}, {"monoModeAction", Channel::Mono},
        {"stereoModeStereoAction", Channel::Stereo}};
    // Runs parallel to picks: entry 0, "LCR", belongs to lcrModeAction and entry 3, "Stereo", to
    // stereoModeStereoAction. Reorder or extend both lists together.
    const QStringList texts = {"LCR", "LRM", "Mono", "Stereo"};
    int i = 0;
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.first);
        trigger(action(body(*scene), pick.first));
        EXPECT_EQ(master->stereoMode(), pick.second);
        // The index moves on inside the macro argument, which works because googletest evaluates
        // each argument once.
        EXPECT_EQ(textOf(mode), texts[i++]);
        EXPECT_FALSE(mode->property("expanded").toBool()) << "a pick closes the menu";
    }
}

// Takes a bus from Aux to Group with five names and then back to Aux. The names mark out what
// counts as a default: "Aux", "Aux 3" and "Aux12" are replaced by "Group " and bring up a rename
// request, while "Aux 123", with three digits, and "Monitors" are kept and bring up none.
TEST_F(ChannelSetupBodiesTest, BusModeClearsTheBlockAsksAndRenamesDefaultNames)
{
    Channel* bus = firstOfType(T::StripTypeAux);
    ASSERT_TRUE(bus);
    struct Case
    {
        QString name;
        QString renamed;
    };
    const Case cases[] = {{"Aux 3", "Group "}, {"Aux", "Group "}, {"Aux12", "Group "},
                          {"Aux 123", "Aux 123"}, {"Monitors", "Monitors"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        // Type and name are set anew in each round, because the round before ended with the strip
        // as a Group under its own name.
        bus->setType(T::StripTypeAux);
        bus->setName(c.name);
        auto scene = audioBody(bus);
        ASSERT_TRUE(scene->isReady());
        // The signal is given as a string because QQuickItem has no C++ member of that name. The
        // spy has to exist before the dialog is answered, or the request would go uncounted.
        QSignalSpy renames(body(*scene), SIGNAL(renameDialogRequested()));
        // A value other than OutputBlock is needed here, so that the check after the trigger sees
        // a real change from 2 to 7.
        channelContent(*scene)->setProperty("selectedBlockType", 2);
        trigger(action(body(*scene), "auxModeAction"));
        // Read while the question is still open, so the clearing cannot depend on how it is
        // answered.
        EXPECT_EQ(channelContent(*scene)->property("selectedBlockType").toInt(), OutputBlock) << "cleared before asking";
        auto dialog = openedDialog(*scene);
        ASSERT_TRUE(dialog);
        expectQuestion(dialog.get(), "Confirm Mode Change",
                       "Changing this Aux bus into a Group will reset all sends from channels to it, losing its mix. "
                       "Continue?",
                       "Change", "Cancel");
        answer(dialog.get(), false);
        EXPECT_EQ(bus->type(), T::StripTypeAux);
        // Nothing is triggered in between: openedDialog() is asked again after the same opening,
        // and this time the change is accepted. One trigger thus covers both answers.
        answer(openedDialog(*scene).get(), true);
        EXPECT_EQ(bus->type(), T::StripTypeGroup);
        EXPECT_EQ(bus->name(), c.renamed);
        // Counted over both answers, so a request sent on declining would show as well: "Aux 3"
        // has to end at 1, "Monitors" at 0.
        EXPECT_EQ(renames.count(), c.renamed == c.name ? 0 : 1);
    }

    // The last round left this strip a Group named "Monitors". It needs a default group name now,
    // so that the way back to Aux has something to replace.
    bus->setName(QStringLiteral("Group 4"));
    auto scene = audioBody(bus);
    ASSERT_TRUE(scene->isReady());
    trigger(action(body(*scene), "groupModeAction"));
    auto dialog = openedDialog(*scene);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("text").toString(),
              QStringLiteral("Changing this Group bus into a Aux will reset all channel assignments to it. Continue?"));
    answer(dialog.get(), true);
    EXPECT_EQ(bus->type(), T::StripTypeAux);
    EXPECT_EQ(bus->name(), QStringLiteral("Aux "));
}

// Changes the strip step by step on one live page and reads the arrows after each step, so it
// checks that the bindings follow as well as the numbers. A start of 0 is what an arrow shows
// before its blocks are switched on. Settings stay on from step to step unless they are switched
// off, so moving a line changes the numbers after it.
TEST_F(ChannelSetupBodiesTest, ArrowsStartAtTheRowsOfWhatIsSwitchedOn)
{
    Channel* input = channel(0);
    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* page = body(*scene);
    // start() reads a row number the page itself works out, arrow() the startBlock of a drawn
    // arrow item. Both are read afresh on each call.
    auto start = [&](const char* name) { return page->property(name).toDouble(); };
    auto arrow = [&](const char* name) { return scene->item(name)->property("startBlock").toDouble(); };

    EXPECT_EQ(arrow("insertBArrow"), 0);
    activateAutomixer(input);
    EXPECT_EQ(arrow("insertBArrow"), 5.7) << "even with insert B off";
    // Takes the automixer out, so that the insert alone decides: the start falls from 5.7 to 2.5.
    automixer.setMixerAEnabled(false);
    input->postProcessingInsert()->setEnabled(true);
    EXPECT_EQ(arrow("insertBArrow"), 2.5);
    EXPECT_TRUE(scene->item("insertBArrow")->property("showWarning").toBool()) << "its return is not routed";

    // Still 0 although the post-processing insert is on: what moves the source arrow is the
    // recording insert, switched on next.
    EXPECT_EQ(arrow("sourceArrow"), 0);
    input->recordingInsert()->setEnabled(true);
    EXPECT_EQ(arrow("sourceArrow"), 4.5);
    input->recordingInsert()->setEnabled(false);

    EXPECT_EQ(arrow("insertAArrow"), 0);
    // Insert A is the pre-processing insert and insert B the post-processing one. Each puts its
    // arrow at 2.5, and both show the warning, as this test routes no return.
    input->preProcessingInsert()->setEnabled(true);
    EXPECT_EQ(arrow("insertAArrow"), 2.5);
    EXPECT_TRUE(scene->item("insertAArrow")->property("showWarning").toBool());

    // After input processing: the tube, else the delay, else a stereo balance or width.
    EXPECT_EQ(start("inputProcessingArrowStart"), 0);
    input->setStereo(true);
    // A stereo strip puts the start one row further down than a mono one. The delay gives 3 in
    // stereo and 2 in mono, the tube 4 in stereo and 3 in mono, which is why the steps below keep
    // switching between the two.
    input->input()->setBalance(0.2f);
    EXPECT_EQ(start("inputProcessingArrowStart"), 2);
    input->input()->setDelayEnabled(true);
    EXPECT_EQ(start("inputProcessingArrowStart"), 3);
    input->setStereo(false);
    EXPECT_EQ(start("inputProcessingArrowStart"), 2);
    // The delay is still on and would give 2 in mono, so the 3 shows that the tube goes before it.
    input->valvora()->setEnabled(true);
    EXPECT_EQ(start("inputProcessingArrowStart"), 3);
    input->setStereo(true);
    EXPECT_EQ(arrow("inputProcessingArrow"), 4);

    // After channel processing, by order.
    input->equaliser()->setEnabled(false);
    input->multiDynamics()->setEnabled(true);
    input->keyedDynamics()->setEnabled(false);
    // With the equaliser first, multi dynamics is the second row and keyed dynamics the third, so
    // the start goes from 2 to 3 as the second of them is switched on.
    input->setEqDynOrder(Channel::EqualiserFirst);
    EXPECT_EQ(arrow("channelProcessingArrow"), 2);
    input->keyedDynamics()->setEnabled(true);
    EXPECT_EQ(arrow("channelProcessingArrow"), 3);
    // The same blocks are on as before, but the equaliser no longer stands above them, so the
    // start drops from 3 to 2. Switching on the equaliser, now the third row, brings it back to 3.
    input->setEqDynOrder(Channel::DynamicsFirst);
    EXPECT_EQ(arrow("channelProcessingArrow"), 2);
    input->equaliser()->setEnabled(true);
    EXPECT_EQ(arrow("channelProcessingArrow"), 3);
    input->keyedDynamics()->setEnabled(false);
    input->equaliser()->setEnabled(false);
    EXPECT_EQ(arrow("channelProcessingArrow"), 0);
}

// With the insert arrows hidden, the input processing arrow is drawn at twice the width of its
// column. The second half checks two toggles that the kinds test finds enabled for solo strips
// alone.
TEST_F(ChannelSetupBodiesTest, SoloBodyHidesTheInsertsAndDrawsWideArrows)
{
    Channel* solo = firstOfType(T::StripTypeSolo);
    auto scene = audioBody(solo);
    ASSERT_TRUE(scene->isReady());
    EXPECT_FALSE(scene->item("insertAArrow")->isVisible());
    EXPECT_FALSE(scene->item("insertBArrow")->isVisible());
    EXPECT_EQ(scene->item("inputProcessingArrow")->width(), scene->item("setupInputProcessingColumn")->width() * 2);
    EXPECT_EQ(body(*scene)->property("inputProcessingArrowStart").toDouble(), 0);
    solo->input()->setDelayEnabled(true);
    EXPECT_EQ(body(*scene)->property("inputProcessingArrowStart").toDouble(), 2);
    EXPECT_FALSE(activeOf(scene->item("trimRotary"))) << "no trim on a solo channel";

    // The listen and solo-mode actions.
    auto* soloChannel = qobject_cast<UserInterface::SoloChannel*>(solo);
    ASSERT_TRUE(soloChannel);
    // Both actions are labelled with the mode in force. A known mode is set on the strip first, so
    // the test does not lean on a default, and after the trigger strip and label must have changed
    // together.
    QObject* listen = action(body(*scene), "listenAction");
    soloChannel->setPreFaderListenEnabled(false);
    EXPECT_EQ(textOf(listen), QStringLiteral("Post-Fader"));
    EXPECT_EQ(iconOf(listen), QStringLiteral("/img/channelsetup/afl"));
    trigger(listen);
    EXPECT_TRUE(soloChannel->preFaderListenEnabled());
    EXPECT_EQ(textOf(listen), QStringLiteral("Pre-Fader"));
    QObject* mode = action(body(*scene), "soloModeAction");
    soloChannel->setSoloMode(UserInterface::SoloChannel::SingleSolo);
    EXPECT_EQ(textOf(mode), QStringLiteral("Single"));
    trigger(mode);
    EXPECT_EQ(soloChannel->soloMode(), UserInterface::SoloChannel::MultiSolo);
    EXPECT_EQ(textOf(mode), QStringLiteral("Multi"));
}

// The page is loaded while the input is still unrouted and the senders are connected afterwards,
// so the gain rotary has to come alive by a change and not by a reload. Start values are set
// before a turn, so that the expected result can be worked out from the step size.
TEST_F(ChannelSetupBodiesTest, RotariesSetGainPadTrimPolarityAndDelay)
{
    Channel* input = channel(0);
    input->setStereo(true);
    TestSockets local;
    auto leftMic = local.sender(QStringLiteral("mic1"), 1, 1);
    auto rightMic = local.sender(QStringLiteral("mic2"), 2, 2);
    leftMic->setGain(20);
    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* gain = scene->item("inputGainRotary");
    EXPECT_FALSE(activeOf(gain)) << "an unrouted input has no gain";

    // The session's first input is the one behind channel(0), as the check on its gain property
    // right after this confirms. The sockets are held weakly, hence the lock() for each call.
    session.inputs.front()->inputSockets()->leftSocket().lock()->setAudioSource(leftMic);
    session.inputs.front()->inputSockets()->rightSocket().lock()->setAudioSource(rightMic);
    ASSERT_TRUE(input->inputSockets()->hasGainProperty());
    EXPECT_TRUE(activeOf(gain));
    // From the 20 set above, three steps of 0.5 dB give 21.5.
    turn(gain, 3);
    EXPECT_FLOAT_EQ(leftMic->gain(), 21.5f) << "the receiver's own half-dB steps";

    EXPECT_FALSE(gain->property("secondaryEnabled").toBool()) << "a local mic has no pad";
    ASSERT_TRUE(input->inputSockets()->hasPhantomProperty());
    // This rotary changes its role with the source: phantom power for a microphone here, the
    // frequency for a tone generator in the tone test. The hint text tells which role it has.
    QQuickItem* phantom = scene->item("secondSocketRotary");
    EXPECT_TRUE(activeOf(phantom));
    EXPECT_EQ(phantom->property("primaryHintText").toString(), QStringLiteral("+48V Phantom"));
    EXPECT_EQ(phantom->property("primaryPrefixText").toString(), QStringLiteral("Off"));
    pressRotary(phantom);
    EXPECT_TRUE(leftMic->phantomPower());
    EXPECT_TRUE(rightMic->phantomPower()) << "the right sender follows the left";
    EXPECT_EQ(phantom->property("primaryPrefixText").toString(), QStringLiteral("On"));

    QQuickItem* trim = scene->item("trimRotary");
    EXPECT_TRUE(activeOf(trim));
    input->input()->setTrim(0);
    // Trim moves by 0.5 a step as well: 0 + 3 x 0.5 = 1.5.
    turn(trim, 3);
    EXPECT_FLOAT_EQ(input->input()->trim(), 1.5f);
    // The current polarity is read instead of assumed, since a press only has to bring a different
    // one. The delay switch further down is checked in the same way.
    const QString polarity = input->input()->polarityName();
    pressRotary(trim);
    EXPECT_NE(input->input()->polarityName(), polarity);
    EXPECT_EQ(trim->property("secondaryPrefixText").toString(), input->input()->polarityName());

    QQuickItem* delay = scene->item("delayRotary");
    // Delays are in seconds. Two steps back from 0.02 at 0.001 each give 0.018.
    input->input()->setDelay(0.02f);
    turn(delay, -2);
    EXPECT_NEAR(input->input()->delay(), 0.018, 1e-5) << "1 ms a step above 10 ms";
    // Below 10 ms the step is 0.00002, so one step gives 0.00502. The tolerance is tightened to
    // 1e-6, well under the step, so that a missed step cannot pass.
    input->input()->setDelay(0.005f);
    turn(delay, 1);
    EXPECT_NEAR(input->input()->delay(), 0.00502, 1e-6) << "20 µs a step below 10 ms";
    const bool delayOn = input->input()->delayEnabled();
    EXPECT_EQ(delay->property("secondaryPrefixText").toString(), delayOn ? "Delay On" : "Delay Off");
    pressRotary(delay);
    EXPECT_NE(input->input()->delayEnabled(), delayOn);

    // The input is still routed here, so the rotaries going inactive can come only from the page's
    // own active flag. This has to stay ahead of the lines that remove the routing.
    body(*scene)->setProperty("active", false);
    EXPECT_FALSE(activeOf(trim));
    EXPECT_FALSE(activeOf(gain));
    // The session outlives this function, while the senders and the state they use are locals. The
    // routing is taken off so that the session's sockets do not keep them past the end of the
    // test.
    session.inputs.front()->inputSockets()->leftSocket().lock()->removeRouting();
    session.inputs.front()->inputSockets()->rightSocket().lock()->removeRouting();
}

// Calls are cleared before a trigger whose call list is compared, so the list holds what that one
// action did and nothing from loading the page or from the action before.
TEST_F(ChannelSetupBodiesTest, SafesCopyPresetsAndGangActions)
{
    Channel* input = channel(0);
    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    QObject* safes = action(body(*scene), "safesAction");
    EXPECT_EQ(iconOf(safes), QStringLiteral("/img/common/padlock-open"));
    EXPECT_FALSE(safes->property("highlightEnabled").toBool());
    // A single safe scope is enough to close the padlock and turn the highlight on.
    recallSafes(input, {FakeChannelLoadScopeData::InputTrimData});
    EXPECT_EQ(iconOf(safes), QStringLiteral("/img/common/padlock-closed"));
    EXPECT_TRUE(safes->property("highlightEnabled").toBool());
    EXPECT_EQ(safes->property("highlightColor").value<QColor>(), ConsoleColors::instance()->safe());
    RecordingViewStack& stack = scene->engine().viewStack();
    stack.clearCalls();
    trigger(safes);
    EXPECT_EQ(stack.calls(), QStringList{"openChannelSafeSetupView"});

    stack.clearCalls();
    trigger(action(body(*scene), "copyChannelAction"));
    EXPECT_EQ(stack.calls(), QStringList{"openView ChannelCopyView.qml Copy Channel false"});
    // The recorded call carries just the file, the title and a flag. The properties handed to the
    // view are kept apart, with the latest opening last.
    const QVariantMap opened = stack.openedProperties().last();
    EXPECT_EQ(opened.value("title").toString(), QStringLiteral("Copy Channel"));
    EXPECT_EQ(opened.value("text").toString(), QStringLiteral("Copy To"));
    EXPECT_EQ(opened.value("channel").value<QObject*>(), input);

    // The body does not open the presets itself, it sends a signal. The frame test follows the
    // same action on to the options that turn up in the window.
    QSignalSpy presets(body(*scene), SIGNAL(presetsRequested()));
    trigger(action(body(*scene), "presetsAction"));
    EXPECT_EQ(presets.count(), 1);

    QObject* gang = action(body(*scene), "gangAction");
    EXPECT_EQ(textOf(gang), QStringLiteral("Add Gang"));
    stack.clearCalls();
    trigger(gang);
    EXPECT_EQ(stack.calls(), QStringList{"openChannelPicker"});
}

// The order of the column is read from the y positions of the blocks. On a swap the two dynamics
// blocks keep their order to each other and the equaliser moves from above them to below.
TEST_F(ChannelSetupBodiesTest, ProcessingColumnFollowsAndSwapsTheOrder)
{
    Channel* input = channel(0);
    input->setEqDynOrder(Channel::EqualiserFirst);
    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* eq = scene->item("processingEqBlock");
    QQuickItem* dyn1 = scene->item("processingDynamics1Block");
    QQuickItem* dyn2 = scene->item("processingDynamics2Block");
    QQuickItem* swap = scene->item("eqDynOrderButton");
    EXPECT_EQ(textOf(scene->item("channelProcessingTitle")), QStringLiteral("Channel Processing"));
    EXPECT_LT(eq->y(), dyn1->y());
    EXPECT_LT(dyn1->y(), dyn2->y());
    EXPECT_EQ(textOf(swap), QStringLiteral("EQ then Dynamics"));
    EXPECT_EQ(swap->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());
    EXPECT_FALSE(eq->property("showHpfLabel").toBool());

    // A real mouse click in the window, so the button must also be visible and reachable, which
    // triggering an action would not show.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(swap));
    EXPECT_EQ(input->eqDynOrder(), Channel::DynamicsFirst);
    EXPECT_LT(dyn1->y(), dyn2->y());
    EXPECT_LT(dyn2->y(), eq->y());
    EXPECT_EQ(textOf(swap), QStringLiteral("Dynamics then EQ"));
    EXPECT_EQ(swap->property("color").value<QColor>(), ConsoleColors::instance()->dyn1View());

    // The safe outlines follow the rows: the equaliser's is now the last row.
    recallSafes(input, {FakeChannelLoadScopeData::EqualiserData});
    const QList<QQuickItem*> outlines = ControlScene::itemsNamed(scene->item("processingSafeOutlines"),
                                                                 QStringLiteral("safeOutline"));
    ASSERT_EQ(outlines.size(), 1);
    EXPECT_EQ(outlines.first()->y(), eq->y());

    scene->engine().viewStack().clearCalls();
    // The centres are worked out at the time of the click, after the swap has moved the rows;
    // positions taken earlier would hit the wrong block. The second dynamics block leads to the
    // keyed dynamics view.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(dyn2));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(eq));
    EXPECT_EQ(scene->engine().viewStack().calls(), (QStringList{"openKeyedDynamicsView", "openEqView"}));
}

TEST_F(ChannelSetupBodiesTest, CopyViewNamesItsButtonAsOpened)
{
    selectForScene(channel(0));
    // The view gets its strip and button text as properties, as the copy action passes them; the
    // text here is the one that action sends.
    auto scene = page("ChannelCopyView", "channel: channels.at(0); text: \"Copy To\"");
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("copyButton")), QStringLiteral("Copy To"));
}

// The senders are routed before the page is loaded, so the rotary has to come up as a frequency
// control from the start, without seeing the source change.
TEST_F(ChannelSetupBodiesTest, ToneGeneratorInputTurnsItsFrequencyOnTheSecondRotary)
{
    Channel* input = channel(0);
    input->setStereo(true);
    TestSockets local;
    // The senders are built with pointers to these two records, which are therefore declared
    // before them and live longer.
    KestruneCore::InternalSocketInfo leftInfo{8, QString(), 9, nullptr};
    KestruneCore::InternalSocketInfo rightInfo{9, QString(), 10, nullptr};
    auto tone = [&](KestruneCore::InternalSocketInfo* info, const char* name) {
        auto sender = std::make_shared<KestruneCore::SignalGeneratorSenderSocket>(
            &local.state, local.audio, Kestrune::Core::SignalGeneratorType::Tone,
            Common::OscAddress(QStringLiteral("/io/oscillator/input/8/") + name), info, nullptr);
        sender->setFrequency(1000);
        return sender;
    };
    auto left = tone(&leftInfo, "left");
    auto right = tone(&rightInfo, "right");
    session.inputs.front()->inputSockets()->leftSocket().lock()->setAudioSource(left);
    session.inputs.front()->inputSockets()->rightSocket().lock()->setAudioSource(right);
    ASSERT_TRUE(input->inputSockets()->hasFrequencyProperty());

    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* frequency = scene->item("secondSocketRotary");
    EXPECT_TRUE(activeOf(frequency));
    EXPECT_EQ(frequency->property("primaryHintText").toString(), QStringLiteral("Frequency"));
    // The turn multiplies instead of adding: 1000 x 1.1 = 1100. The size of a step thus grows with
    // the frequency, unlike the fixed steps of gain and trim.
    turn(frequency, 4);
    EXPECT_EQ(left->frequency(), 1100) << "a turn of 4 multiplies by 1 + 0.025 x 4";
    EXPECT_EQ(right->frequency(), 1100) << "the right sender takes the left's";
    session.inputs.front()->inputSockets()->leftSocket().lock()->removeRouting();
    session.inputs.front()->inputSockets()->rightSocket().lock()->removeRouting();
}

} // namespace

// Checks that the columns are wired to the strip: each gets the channel itself, and the two insert
// columns also get their insert object, label and safe flag.
TEST_F(ChannelSetupBodiesTest, SignalFlowShowsTheRoutingColumnsOfTheChannel)
{
    Channel* input = firstOfType(T::StripTypeInput);
    auto scene = audioBody(input);
    ASSERT_TRUE(scene->isReady());
    for (const char* name : {"setupSourceColumn", "setupInsertAColumn", "setupInsertBColumn", "setupOutputsColumn"}) {
        QQuickItem* column = scene->item(name);
        // Fatal on purpose, as the checks after it go through the pointer.
        ASSERT_NE(column, nullptr) << name;
        EXPECT_TRUE(column->isVisible()) << name;
        EXPECT_EQ(column->property("channel").value<QObject*>(), input) << name;
    }
    QQuickItem* insertA = scene->item("setupInsertAColumn");
    QQuickItem* insertB = scene->item("setupInsertBColumn");
    EXPECT_EQ(insertA->property("insertObject").value<QObject*>(), input->preProcessingInsert());
    EXPECT_EQ(insertA->property("insertLabel").toString(), QStringLiteral("A"));
    EXPECT_EQ(insertB->property("insertObject").value<QObject*>(), input->postProcessingInsert());
    EXPECT_EQ(insertB->property("insertLabel").toString(), QStringLiteral("B"));

    // Each insert column shows the channel's recall safe of its insert.
    EXPECT_EQ(insertA->property("isSafe").toBool(), input->safes()->preInsertSafeEnabled());
    // Compared with the strip's own flag and not with a fixed value, so it holds whichever way the
    // safe is set.
    EXPECT_EQ(insertB->property("isSafe").toBool(), input->safes()->postInsertSafeEnabled());

    // A solo channel has no inserts.
    auto soloScene = audioBody(firstOfType(T::StripTypeSolo));
    // The first scene is still alive, but audioBody() has moved the stored selection on, and the
    // solo strip was selected in the second scene.
    ASSERT_TRUE(soloScene->isReady());
    EXPECT_FALSE(soloScene->item("setupInsertAColumn")->isVisible());
    EXPECT_FALSE(soloScene->item("setupInsertBColumn")->isVisible());
    EXPECT_TRUE(soloScene->item("setupOutputsColumn")->isVisible());
}
