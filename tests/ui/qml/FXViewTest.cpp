/*
 * Tests the effect view as a whole: which page it loads for a slot, what its actions do, and how
 * it works with the view stack and the spectrum analysers. The tests change the effect or the
 * view's status and look at the page, the titles and the core effects. The view stack is a
 * recorder, so opening or closing a view shows up as a line of text in calls(), and the slot
 * picker is replaced by an object whose signal the tests send themselves.
 */
#include "core/effects/IDelayFx.h"
#include "core/effects/IEffect.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/ITenTapDelayFx.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "core/processing/IOutput.h"
#include "core/io/IAudioSource.h"
#include "tests/ui/qml/EffectViewFixture.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/DelayFx.h"
#include "ui/strip/ReverbFx.h"

#include <gtest/gtest.h>

namespace {

using Type = UserInterface::Effect::EffectType;

class FXViewTest : public EffectViewFixture
{
protected:
    // The status can be chosen so that a test can load the view before it is active and then watch
    // the change itself.
    std::unique_ptr<ProgramViewScene> showSlot(int slot, int viewStatus = 2 /* Active */)
    {
        return showView("FXView.qml", {{"visible", true},
                                       {"width", 1400},
                                       {"height", 900},
                                       {"effectObject", objectValue(effect(slot))},
                                       {"viewStatus", viewStatus}});
    }

    // Stands for the effect-slot picker that the view stack opens by name: the test reports
    // the slots picked through it.
    static QObject* pickerStandIn(ProgramViewScene& scene)
    {
        return scene.engine().load("import QtQml 2.15\nQtObject { signal effectsSelected(var effects) }\n");
    }
    static void pick(QObject* picker, const QVariantList& effects)
    {
        // The signal is declared in QML with a var argument, so it takes a single QVariant, and
        // the whole list is wrapped in one. If the call fails, the assertion leaves only this
        // function and the calling test runs on.
        ASSERT_TRUE(QMetaObject::invokeMethod(picker, "effectsSelected", Q_ARG(QVariant, QVariant(effects))));
    }

    // The page the loader holds at the moment, or null if it holds none. It has to be asked for
    // again after each change of type, since the loader may have replaced it.
    static QObject* page(ProgramViewScene& scene)
    {
        return scene.item("fxPageLoader")->property("item").value<QObject*>();
    }
    // Gives an empty name when there is no page, so a comparison fails cleanly and does not follow
    // a null pointer.
    static QString pageName(ProgramViewScene& scene)
    {
        QObject* shown = page(scene);
        return shown ? shown->objectName() : QString();
    }
};

// The view stays open while the slot changes under it: first the type, then the slot itself, and
// last the effect is taken away.
TEST_F(FXViewTest, TheViewShowsTheSlotsNameGroupAndThePageOfItsTypeAndFollowsTypeChanges)
{
    setType(1, Type::Reverb_Cathedral);
    auto scene = showSlot(1);
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), QStringLiteral("Cathedral"));
    EXPECT_EQ(scene->root()->property("subtitle").toString(), QStringLiteral("Reverb"));
    EXPECT_EQ(pageName(*scene), QStringLiteral("fxReverbView"));
    // The page has to work on the very object the view was given, so the pointers are compared.
    EXPECT_EQ(page(*scene)->property("effectObject").value<QObject*>(), effect(1));
    // The active page colours the view.
    EXPECT_EQ(scene->root()->property("titleColor").value<QColor>(), ConsoleColors::instance()->reverbView());

    // Neighbouring rows need different pages, so each change has to load a new one. The last row
    // returns to the reverb page the view started with.
    const std::pair<Type, const char*> pages[] = {
        {Type::Delay_DiffuseDelay, "fxDelayView"}, {Type::Enhancer, "fxEnhancerView"},
        {Type::Chorus_Piano, "fxChorusView"},      {Type::StereoThicken, "fxStereoThickenView"},
        {Type::Flanger, "fxFlangerView"},          {Type::Phaser, "fxPhaserView"},
        {Type::TenTapDelay, "fxTenTapDelayView"},  {Type::Reverb_LiveRoom, "fxReverbView"},
    };
    for (const auto& [type, name] : pages) {
        SCOPED_TRACE(name);
        setType(1, type);
        EXPECT_EQ(pageName(*scene), QLatin1String(name));
        EXPECT_EQ(scene->root()->property("title").toString(), effect(1)->name());
    }
    // Eight changes of type must not have opened or closed a view.
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList());

    // Another slot in the same view switches the page to that slot's type.
    setType(4, Type::Enhancer);
    scene->root()->setProperty("effectObject", objectValue(effect(4)));
    EXPECT_EQ(pageName(*scene), QStringLiteral("fxEnhancerView"));
    EXPECT_EQ(page(*scene)->property("effectObject").value<QObject*>(), effect(4));

    // No effect left: the view closes itself.
    setType(4, Type::None);
    // Exactly one close request is expected, and it has to name this view.
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{QStringLiteral("closeView")});
    EXPECT_EQ(scene->engine().viewStack().closedViews().last(), scene->root());
    EXPECT_EQ(scene->root()->property("title").toString(), QString());
}

TEST_F(FXViewTest, WhileActiveTheAnalysersListenToWhatFeedsTheEffect)
{
    setType(0, Type::Reverb_LargeHall);
    // The socket comes as a weak pointer, so it is locked and checked before use.
    std::shared_ptr<KestruneCore::IReceiverSocket> left = coreEffect(0)->audioReceiver()->leftSocket().lock();
    ASSERT_TRUE(left);
    // Only the left input gets a source. The right one stays unrouted, so the test covers both a
    // fed and an unfed analyser.
    left->setAudioSource(session.buses.front()->output()->audioSource()->leftSocket());
    // Starts at Activating, where the analysers must not have a source yet; they get it only with
    // the step to Active.
    auto scene = showSlot(0, 1 /* Activating */);
    ASSERT_TRUE(scene->isReady());
    FakeSpectrumAnalyzer* leftAnalyser = scene->engine().uiModel().spectrumAnalyzerLeft();
    FakeSpectrumAnalyzer* rightAnalyser = scene->engine().uiModel().spectrumAnalyzerRight();
    EXPECT_EQ(leftAnalyser->source(), nullptr);

    scene->root()->setProperty("viewStatus", 2 /* Active */);
    // The analyser gets the socket that feeds the effect's input, so it shows the signal before
    // the effect.
    EXPECT_EQ(leftAnalyser->source(), effect(0)->audioReceiver()->leftSocket()->senderSocket());
    EXPECT_EQ(rightAnalyser->source(), nullptr) << "the right input is not routed";

    // Leaving the active state has to release the analysers straight away, before the view is
    // fully inactive.
    scene->root()->setProperty("viewStatus", 3 /* Inactivating */);
    EXPECT_EQ(leftAnalyser->source(), nullptr);
    EXPECT_EQ(rightAnalyser->source(), nullptr);
}

TEST_F(FXViewTest, CopyGoesIntoEveryPickedSlotAndTellsOnceOfTheSlotsThatCouldNotTakeIt)
{
    setType(0, Type::Flanger);
    // Four more delay engines in use: one is left.
    for (int slot = 3; slot < 7; ++slot)
        setType(slot, Type::Chorus_Guitar);
    // The rest of the test depends on this number: one free engine is enough for one copy of the
    // flanger but not for two.
    ASSERT_EQ(limitMonitor.freeSharcDelayCount(), 1);
    auto scene = showSlot(0);
    ASSERT_TRUE(scene->isReady());
    RecordingViewStack& stack = scene->engine().viewStack();
    QObject* picker = pickerStandIn(*scene);
    ASSERT_NE(picker, nullptr);
    // Has to be in place before the copy action runs, because the view listens to the object it
    // gets from the stack when it opens the picker.
    stack.setOpenedView(picker);

    trigger(scene->object("fxCopyAction"));
    ASSERT_EQ(stack.calls(), QStringList{QStringLiteral("openView FXPicker.qml FX Picker false")});
    // The slot being copied is excluded, so it can't be picked as its own target, and it is also
    // passed as the active item.
    const QVariantList excluded = stack.openedProperties().last().value("excludedItems").toList();
    ASSERT_EQ(excluded.size(), 1);
    EXPECT_EQ(excluded.first().value<QObject*>(), effect(0));
    EXPECT_EQ(stack.openedProperties().last().value("activeItem").value<QObject*>(), effect(0));
    stack.clearCalls();

    // The order of the list decides who gets the last engine: slot 1 takes it and slot 2 goes
    // without.
    pick(picker, {objectValue(effect(1)), objectValue(effect(2))});
    EXPECT_EQ(coreEffect(1)->type(), KestruneCore::EffectType::Flanger);
    EXPECT_EQ(coreEffect(2)->type(), KestruneCore::EffectType::None) << "no engine was left for the second";
    // One failed slot does not undo the copy that worked, and the user is told in a single dialog.
    ASSERT_EQ(stack.calls().size(), 1);
    // Only the end of the recorded call is compared, so the path of the dialog's file is left
    // open.
    EXPECT_TRUE(stack.calls().first().endsWith(QStringLiteral("Copy Error false")));
    const QVariantMap dialog = stack.openedProperties().last();
    EXPECT_EQ(dialog.value("title").toString(), QStringLiteral("Copy Error"));
    EXPECT_EQ(dialog.value("text").toString(), QStringLiteral("Not enough effect slots to complete copy"));
    EXPECT_EQ(dialog.value("okText").toString(), QStringLiteral("OK"));
    EXPECT_FALSE(dialog.value("showCancelButton").toBool());

    // The picker's answer is taken once; a copy that succeeds everywhere shows nothing.
    setType(6, Type::None);
    stack.clearCalls();
    // Sent without a new copy action. Slot 6 has just given up an engine, so slot 2 could take the
    // flanger; it stays empty because the view no longer listens.
    pick(picker, {objectValue(effect(2))});
    EXPECT_EQ(coreEffect(2)->type(), KestruneCore::EffectType::None);
    trigger(scene->object("fxCopyAction"));
    // Drops the record of the picker being opened again, so that anything left in the list at the
    // end would be an error dialog.
    stack.clearCalls();
    pick(picker, {objectValue(effect(2))});
    EXPECT_EQ(coreEffect(2)->type(), KestruneCore::EffectType::Flanger);
    EXPECT_EQ(stack.calls(), QStringList());
}

TEST_F(FXViewTest, ClearSafeAndPresetActionsWorkOnTheSlot)
{
    setType(0, Type::Reverb_LargeHall);
    auto scene = showSlot(0);
    ASSERT_TRUE(scene->isReady());
    QObject* presets = scene->object("fxPresetsAction");
    QObject* safe = scene->object("fxSafeAction");
    QObject* join = scene->object("fxJoinTempoAction");
    ASSERT_TRUE(presets && safe && join);
    EXPECT_EQ(presets->property("text").toString(), QStringLiteral("Presets"));
    EXPECT_FALSE(presets->property("enabled").toBool());
    // The action is present for every type shown here and only its enabled state differs, so it
    // can be looked up once and kept.
    EXPECT_FALSE(join->property("enabled").toBool()) << "a reverb cannot join the global tempo";

    KestruneCore::IReverbFx* reverb = coreEffect(0)->reverbFx();
    // The default is read from the new effect and not written here as a number, so the test holds
    // if the default changes.
    const float defaultDecay = reverb->decay();
    // Moves the decay away from its default, or clearing would have nothing to put back.
    effect(0)->reverb()->setDecay(defaultDecay + 1.0f);
    trigger(scene->object("fxClearAction"));
    EXPECT_FLOAT_EQ(reverb->decay(), defaultDecay);

    EXPECT_EQ(safe->property("text").toString(), QStringLiteral("Safe Off"));
    EXPECT_TRUE(safe->property("iconSource").toUrl().toString().endsWith(QStringLiteral("padlock-open")));
    // The same action switches both ways. Its text and icon have to follow the state in the core,
    // and the second trigger has to undo the first.
    trigger(safe);
    EXPECT_TRUE(coreEffect(0)->safeEnabled());
    EXPECT_EQ(safe->property("text").toString(), QStringLiteral("Safe On"));
    EXPECT_TRUE(safe->property("iconSource").toUrl().toString().endsWith(QStringLiteral("padlock-closed")));
    trigger(safe);
    EXPECT_FALSE(coreEffect(0)->safeEnabled());
}

TEST_F(FXViewTest, OnlyTheDelaysAndTheTenTapDelayJoinTheGlobalTempo)
{
    const std::pair<Type, bool> cases[] = {
        {Type::Delay_StereoDelay, true}, {Type::TenTapDelay, true}, {Type::Chorus_Guitar, false},
        {Type::Enhancer, false},         {Type::Phaser, false},
    };
    setType(0, Type::Delay_StudioDelay);
    auto scene = showSlot(0);
    ASSERT_TRUE(scene->isReady());
    // Looked up once and used for every type below, so the action itself has to follow the slot's
    // changes.
    QObject* join = scene->object("fxJoinTempoAction");
    ASSERT_NE(join, nullptr);
    EXPECT_TRUE(join->property("enabled").toBool());
    trigger(join);
    EXPECT_TRUE(coreEffect(0)->delayFx()->globalTapTempoEnabled());
    // The highlight shows that the delay has joined the tempo and has to go out again when it
    // leaves.
    EXPECT_TRUE(join->property("highlightEnabled").toBool());
    trigger(join);
    EXPECT_FALSE(coreEffect(0)->delayFx()->globalTapTempoEnabled());
    EXPECT_FALSE(join->property("highlightEnabled").toBool());

    // The view stays open throughout, so the enabled state has to be worked out again at each
    // change, going from allowed to not allowed along the table.
    for (const auto& [type, joins] : cases) {
        SCOPED_TRACE(int(type));
        setType(0, type);
        EXPECT_EQ(join->property("enabled").toBool(), joins);
    }
    // The table ended on a type that cannot join, so the action has to become usable again here.
    // The ten tap delay keeps this setting in its own interface, apart from the other delays, and
    // the action has to reach it there.
    setType(0, Type::TenTapDelay);
    trigger(join);
    EXPECT_TRUE(coreEffect(0)->tenTapDelayFx()->globalTapTempoEnabled());
}

} // namespace
