/*
 * These tests check how the session factory assembles the interface session and wires it to the
 * core. The fixture calls the factory once, with recording sub-factories that note what they were
 * asked to make, over which core object and under which parent. One test compares that record with
 * the expected order and ownership; the other emits the core signals one by one and counts what
 * arrives at the interface objects. Both rely on the core's parts being in place before the
 * factory runs.
 */
#include "core/console/MeterPreferences.h"
#include "core/io/SamplerateSource.h"
#include "tests/support/FakeSession.h"
#include "tests/support/RecordingAutomixer.h"
#include "tests/support/ui/FakeUiChannelResolver.h"
#include "tests/support/ui/RecordingSessionFactories.h"
#include "ui/session/MeterPreferences.h"
#include "ui/session/Session.h"
#include "ui/session/SessionFactory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using KestruneCore::ISession;
using UserInterface::Preferences;
using UserInterface::Session;

namespace {

class SessionFactoryTest : public ::testing::Test
{
protected:
    // The sample-rate source, the meters and the automixer device are assigned first because the
    // factory connects to them while it builds; a part set after the call would have no relay.
    SessionFactoryTest()
    {
        core.sampleRates = &sampleRates;
        core.meters = &coreMeters;
        core.automixerDevice = std::make_shared<RecordingAutomixer>();
        ui = factory.createSessionFor(&core, &owner);
    }

    // One object plays nearly all the sub-factories, and its effects and scopes members report to
    // the same call list, so a single list shows the order across all of them.
    RecordingSessionFactories factories;
    UserInterface::SessionFactory factory{&factories, &factories, &factories, &factories, &factories.effects,
                                          &factories, &factories, factories.scopes,
                                          std::make_shared<FakeUiChannelResolver>()};
    FakeSession core;
    Kestrune::Core::SamplerateSource sampleRates;
    Kestrune::Core::MeterPreferences coreMeters;
    // Declared after the core objects, so it is destroyed before them: the interface objects it
    // owns go while the core they listen to still exists.
    QObject owner;
    // Not owned here: the session is a child of the owner above, which deletes it.
    Session* ui = nullptr;
};

TEST_F(SessionFactoryTest, BuildsEveryModelInOrderOverTheCoreSessionsPartsWithTheGivenParent)
{
    ASSERT_NE(ui, nullptr);
    // The core objects have unrelated types, so they are compared by address as plain pointers.
    // Channels and snapshots are built over the session itself, the other models over one of its
    // parts.
    const std::vector<std::pair<QString, const void*>> expected = {
        {"channels", &core},
        {"snapshots", &core},
        {"current snapshot", core.snapshot()},
        {"graphic eqs", core.graphicEqualisers()},
        {"effects", &core.effects()},
        {"matrix inputs", &core.matrixInputs()},
        {"macros", core.macros()},
        {"global scope", core.globalScope()},
    };
    // This has to stop the test on a mismatch, because the loop indexes the recorded calls by the
    // expected count.
    ASSERT_EQ(factories.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(factories.calls[i].made, expected[i].first) << i;
        EXPECT_EQ(factories.calls[i].over, expected[i].second) << i;
        EXPECT_EQ(factories.calls[i].parent, &owner) << i;
    }
    // The session and its models are siblings under the given parent; the models are not children
    // of the session.
    EXPECT_EQ(ui->parent(), &owner);
    EXPECT_EQ(ui->channels()->parent(), &owner);
    EXPECT_EQ(ui->macros()->parent(), &owner);
    ASSERT_NE(ui->preferences(), nullptr);
    EXPECT_EQ(ui->preferences()->parent(), &owner);
    ASSERT_NE(ui->automixerModel(), nullptr);
    EXPECT_EQ(ui->automixerModel()->parent(), &owner);
    // The automixer model comes from no recording factory, so it is checked by effect: a signal
    // from the core device must arrive at the model once.
    QSignalSpy mixer(ui->automixerModel(), &Kestrune::UI::AutomixerModel::mixerAEnabledChanged);
    emit core.automixerDevice->mixerAEnabledChanged(true);
    EXPECT_EQ(mixer.count(), 1);
    // The meter preferences, the sixth object between the macros and the preferences.
    EXPECT_EQ(owner.findChildren<Kestrune::UI::MeterPreferences*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(SessionFactoryTest, EveryCoreChangeSignalReachesItsInterfaceSignalOnceWithoutItsArguments)
{
    Preferences* preferences = ui->preferences();
    // The meter view is looked up among the owner's direct children, which works because the
    // factory gives it the same parent as the rest.
    auto* meters = owner.findChild<Kestrune::UI::MeterPreferences*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(meters, nullptr);
    // One row for each relay. Signals are held as signature text because their receivers and
    // argument lists differ, which typed member pointers could not share in one table.
    struct Relay
    {
        const char* name;
        std::function<void()> emitCore;
        QObject* receiver;
        const char* signal;
    };
    // The rows emit core signals directly without changing any state, so a relay must forward the
    // bare notification. The name and the file URL keep their text; the others arrive without
    // arguments, as with autosave, whose flag is dropped. Some names change on the way:
    // controlGroupSpillPositionChanged arrives as cgSpillPositionChanged.
    const Relay relays[] = {
        {"name", [&] { emit core.nameChanged("x"); }, ui, SIGNAL(nameChanged(QString))},
        {"file url", [&] { emit core.fileUrlChanged("x"); }, ui, SIGNAL(fileUrlChanged(QString))},
        {"autosave", [&] { emit core.autoSaveOnChanged(true); }, ui, SIGNAL(autoSaveOnChanged())},
        {"autosave temp", [&] { emit core.autosaveTemporaryDisableChanged(); }, ui,
         SIGNAL(autosaveTempDisabledChanged())},
        {"loading", [&] { emit core.sessionLoadingStateChanged(true); }, ui, SIGNAL(sessionLoadingStateChanged())},
        {"gpi", [&] { emit core.gpiSnapshotTriggerChanged(); }, preferences, SIGNAL(gpiSnapshotTriggerChanged())},
        {"sync", [&] { emit core.syncSourceChanged({}); }, preferences, SIGNAL(syncSourceChanged())},
        {"surface", [&] { emit core.surfaceBrightnessChanged(3); }, preferences, SIGNAL(surfaceBrightnessChanged())},
        {"overbridge", [&] { emit core.overBridgeBrightnessChanged(3); }, preferences,
         SIGNAL(overBridgeBrightnessChanged())},
        {"screen", [&] { emit core.screenBrightnessChanged(3); }, preferences, SIGNAL(screenBrightnessChanged())},
        {"auxes", [&] { emit core.auxesToFadersEnabledChanged(); }, preferences,
         SIGNAL(auxesToFadersEnabledChanged())},
        {"weights", [&] { emit core.automixerWeightsOnFadersChanged(); }, preferences,
         SIGNAL(automixerWeightsOnFadersChanged())},
        {"solo selects", [&] { emit core.soloSelectsChannelChanged(); }, preferences,
         SIGNAL(soloSelectsChannelChanged())},
        {"snapshot buttons", [&] { emit core.disableSnapshotButtonsChanged(); }, preferences,
         SIGNAL(disableSnapshotButtonsChanged())},
        {"master mute", [&] { emit core.disableMasterMuteButtonChanged(); }, preferences,
         SIGNAL(disableMasterMuteButtonChanged())},
        {"master fader", [&] { emit core.disableMasterFaderChanged(); }, preferences,
         SIGNAL(disableMasterFaderChanged())},
        {"solo auxes", [&] { emit core.soloAssignsAuxesToFadersChanged(); }, preferences,
         SIGNAL(soloAssignsAuxesToFadersChanged())},
        {"solo bus setup", [&] { emit core.soloOnChannelBusSetupSelectChanged(); }, preferences,
         SIGNAL(soloOnChannelBusSetupSelectChanged())},
        {"solo spill", [&] { emit core.soloOpensControlGroupSpillChanged(); }, preferences,
         SIGNAL(soloOpensCgSpillChanged())},
        {"solo members", [&] { emit core.soloSoloesControlGroupMembersChanged(); }, preferences,
         SIGNAL(soloSoloesCgMembersChanged())},
        {"spill position", [&] { emit core.controlGroupSpillPositionChanged(); }, preferences,
         SIGNAL(cgSpillPositionChanged())},
        {"layer animation", [&] { emit core.animateLayerChangeChanged(); }, preferences,
         SIGNAL(animateLayerChangeChanged())},
        {"double tap", [&] { emit core.doubleTapFlattensEqBandChanged(); }, preferences,
         SIGNAL(doubleTapFlattensEqBandChanged())},
        {"sample rate", [&] { emit sampleRates.sampleRateChanged({}); }, preferences, SIGNAL(sampleRateChanged())},
        {"update interval", [&] { emit coreMeters.updateIntervalChanged(1.0f); }, meters,
         SIGNAL(updateIntervalChanged())},
        {"attack", [&] { emit coreMeters.attackChanged(1.0f); }, meters, SIGNAL(attackChanged())},
        {"release", [&] { emit coreMeters.releaseChanged(1.0f); }, meters, SIGNAL(releaseChanged())},
        {"peak hold", [&] { emit coreMeters.peakHoldChanged(1.0f); }, meters, SIGNAL(peakHoldChanged())},
        {"overs", [&] { emit coreMeters.oversTimeoutChanged(1.0f); }, meters, SIGNAL(oversTimeoutChanged())},
    };
    // Guards against a row lost by accident; a new relay needs a new row and a higher number here.
    EXPECT_EQ(std::size(relays), 29u);
    for (const Relay& relay : relays) {
        QSignalSpy spy(relay.receiver, relay.signal);
        // A signature that matches no signal gives an invalid spy that would count 0 and look like
        // a missing relay, so that case is told apart first.
        ASSERT_TRUE(spy.isValid()) << relay.name;
        relay.emitCore();
        // Exactly one: 0 means the relay is missing, 2 that it was connected twice.
        EXPECT_EQ(spy.count(), 1) << relay.name;
    }

    // The session's own notify signals come only from the core: a write alone says nothing.
    QSignalSpy names(ui, &Session::nameChanged);
    // The fake core stores or ignores the name without announcing it, so a count above 0 here
    // would mean the interface session signals on its own and would notify twice over a core that
    // does announce.
    ui->setName("Evening");
    EXPECT_EQ(names.count(), 0);
    emit core.nameChanged("Evening");
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), QStringLiteral("Evening"));
}

} // namespace
