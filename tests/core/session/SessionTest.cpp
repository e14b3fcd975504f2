/*
 * Checks a session's construction, settings, channel lookups, loading state, snapshot link and
 * thread behaviour. Settings live in a record that the session reads and writes once
 * `bindRecord()` has attached it; before that, getters answer fallbacks and setters do nothing.
 * Most tests therefore bind first and then compare three views of a change: the getter, the record
 * field and the emitted signals. Logs and spies made after binding leave out the burst of signals
 * that binding itself causes.
 */
#include "tests/core/session/SessionFixture.h"

#include "core/console/IChannel.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEffect.h"
#include "core/effects/ITenTapDelayFx.h"
#include "core/console/IMeterPreferences.h"
#include "core/io/ISamplerateSource.h"
#include "core/session/ISnapshot.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/SnapshotContextFactory.h"
#include "tests/support/ConcurrentReads.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

using KestruneCore::ChannelType;
using KestruneCore::IChannel;
using KestruneCore::ISession;
using Kestrune::SyncSourceOption;

namespace {

// Adds nothing to the fixture; the separate class gives these tests their own suite name.
class SessionTest : public SessionFixture
{
};

} // namespace

TEST_F(SessionTest, FactoryBuildsEveryListAndAnnouncesOnce)
{
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->parent(), owner);
    // Comparing with a one-element vector checks both that the announcement came once and that it
    // carried this very session.
    EXPECT_EQ(announced, std::vector<ISession*>{session});
    EXPECT_TRUE(builtWhenAnnounced);
    EXPECT_EQ(notingBuses->parents, std::vector<QObject*>{owner});
    EXPECT_EQ(session->consoleState(), &state);
    EXPECT_EQ(session->samplerateSource(), sampleRates.get());
    ASSERT_NE(session->meterPreferences(), nullptr);
    ASSERT_NE(session->masterChannel(), nullptr);
    EXPECT_FALSE(session->busChannels().empty());
    EXPECT_FALSE(session->matrixChannels().empty());
    EXPECT_FALSE(session->controlGroupChannels().empty());
    EXPECT_FALSE(session->soloChannels().empty());
    EXPECT_FALSE(session->effects().empty());
    EXPECT_FALSE(session->matrixInputs().empty());
    EXPECT_NE(session->graphicEqualisers(), nullptr);
    EXPECT_TRUE(session->macros()->isEmpty());
    EXPECT_EQ(session->snapshots()->count(), 0);
    // The size is asserted first because `front()` on an empty vector is undefined behaviour.
    ASSERT_EQ(scopeFactory->globalScopes.size(), 1u);
    EXPECT_EQ(session->globalScope(), scopeFactory->globalScopes.front());
}

TEST_F(SessionTest, SoloChannelsAreMadeFromEverySoloableInOrder)
{
    // The vector holds `ISoloable` pointers, so each channel is converted to that base as it is
    // copied in. The master sits between the buses and the matrices here, and the comparison fails
    // if the session passes its channels on in any other order.
    std::vector<KestruneCore::ISoloable*> expected(session->inputChannels().begin(), session->inputChannels().end());
    expected.insert(expected.end(), session->busChannels().begin(), session->busChannels().end());
    expected.push_back(session->masterChannel());
    expected.insert(expected.end(), session->matrixChannels().begin(), session->matrixChannels().end());
    expected.insert(expected.end(), session->controlGroupChannels().begin(), session->controlGroupChannels().end());
    EXPECT_EQ(notingLists->soloables, expected);
}

TEST_F(SessionTest, EveryDelayFollowsTheSessionTapTempo)
{
    // Without a bound record `setGlobalTapTempo` is ignored, and the delays would never receive
    // the tempo.
    bindRecord();
    for (KestruneCore::IEffect* effect : session->effects()) {
        effect->delayFx()->enableGlobalTapTempo(true);
        effect->tenTapDelayFx()->enableGlobalTapTempo(true);
    }
    // Both delay types have opted in by now, so this one call must reach them all. The session
    // takes 500 and the delays report 0.5, a factor of 1000 between the two scales.
    session->setGlobalTapTempo(500);
    for (KestruneCore::IEffect* effect : session->effects()) {
        EXPECT_FLOAT_EQ(effect->delayFx()->delay(), 0.5f);
        EXPECT_FLOAT_EQ(effect->tenTapDelayFx()->delay(), 0.5f);
    }
}

TEST_F(SessionTest, UnboundSessionAnswersFallbacksAndIgnoresSetters)
{
    // No record is bound in this test. Each setter below is given a value that differs from its
    // fallback where one is read back, so a setter that kept its value anywhere would show up in
    // the getters.
    SignalLog log(session);
    session->setName(QStringLiteral("x"));
    session->setFileUrl(QStringLiteral("y"));
    session->setAutoSaveOn(true);
    session->setSyncSource(SyncSourceOption::SyncSourceExo1);
    session->setSurfaceBrightness(3);
    session->setOverBridgeBrightness(3);
    session->setScreenBrightness(3);
    session->enableAuxesToFaders(true);
    session->setSoloSoloesControlGroupMembers(true);
    session->setControlGroupSpillPosition(4);
    session->setGlobalTapTempo(300);
    session->enableGlobalTapTempo(true);
    session->setGpiSnapshotTrigger(5);
    // An input is passed on purpose: the getter at the end must still answer the master channel,
    // which shows that the choice was not remembered.
    session->setMasterFaderChannel(session->inputChannels().front());
    session->resetCrashRecovery();
    EXPECT_TRUE(log.names.isEmpty());

    EXPECT_EQ(session->name(), QString());
    EXPECT_EQ(session->fileUrl(), QString());
    EXPECT_FALSE(session->autoSaveOn());
    EXPECT_EQ(session->syncSource(), SyncSourceOption::SyncSourceInternal);
    // Brightness falls back to 255 and not to 0, unlike the other numeric settings in this list.
    EXPECT_EQ(session->surfaceBrightness(), 255);
    EXPECT_EQ(session->overBridgeBrightness(), 255);
    EXPECT_EQ(session->screenBrightness(), 255);
    EXPECT_FALSE(session->auxesToFadersEnabled());
    EXPECT_FALSE(session->soloSoloesControlGroupMembers());
    EXPECT_EQ(session->controlGroupSpillPosition(), 0);
    EXPECT_EQ(session->globalTapTempo(), 0);
    EXPECT_FALSE(session->globalTapTempoEnabled());
    EXPECT_EQ(session->gpiSnapshotTrigger(), 0);
    EXPECT_FALSE(session->inCrashRecoveryMode());
    EXPECT_EQ(session->masterFaderChannel(), session->masterChannel());
}

TEST_F(SessionTest, SetDataAnnouncesEverySettingInOrder)
{
    // The log has to be attached before the record is bound, since binding is what sends the
    // signals under test.
    SignalLog log(session);
    bindRecord();
    const QStringList expected{"nameChanged",
                               "fileUrlChanged",
                               "autoSaveOnChanged",
                               "syncSourceChanged",
                               "surfaceBrightnessChanged",
                               "overBridgeBrightnessChanged",
                               "screenBrightnessChanged",
                               "auxesToFadersEnabledChanged",
                               "automixerWeightsOnFadersChanged",
                               "soloSelectsChannelChanged",
                               "globalTapTempoChanged",
                               "soloAssignsAuxesToFadersChanged",
                               "soloOnChannelBusSetupSelectChanged",
                               "disableSnapshotButtonsChanged",
                               "disableMasterMuteButtonChanged",
                               "disableMasterFaderChanged",
                               "macrosChanged",
                               "globalTapTempoEnabledChanged",
                               "masterFaderChannelChanged",
                               "soloOpensControlGroupSpillChanged",
                               "soloSoloesControlGroupMembersChanged",
                               "controlGroupSpillPositionChanged",
                               "animateLayerChangeChanged",
                               "doubleTapFlattensEqBandChanged",
                               "gpiSnapshotTriggerChanged"};
    // The full list is compared, so a new setting announced on binding must also be added above,
    // at its place in the sequence. The temporary autosave disable is not part of it.
    EXPECT_EQ(log.names, expected);

    // The meter preferences and the sample-rate source read the same record.
    record->attackValue = 0.05f;
    record->sampleRateValue = Kestrune::Core::SampleRate::SampleRate48kHz;
    EXPECT_FLOAT_EQ(session->meterPreferences()->attack(), 0.05f);
    EXPECT_EQ(session->samplerateSource()->sampleRate(), Kestrune::Core::SampleRate::SampleRate48kHz);
}

TEST_F(SessionTest, SettersWriteADifferentValueAndAnnounceIt)
{
    // The name is put into the record before binding, so that setting "Show" again later counts as
    // an equal value.
    record->nameValue = QStringLiteral("Show");
    bindRecord();
    SignalLog log(session);
    QSignalSpy names(session, &ISession::nameChanged);
    QSignalSpy syncSources(session, &ISession::syncSourceChanged);
    QSignalSpy brightness(session, &ISession::screenBrightnessChanged);

    // These five values match what the record already holds. Spill position 2 and the solo flag
    // true differ from the unbound fallbacks 0 and false, so the comparison has to be made against
    // the record.
    session->setName(QStringLiteral("Show"));
    session->setSyncSource(SyncSourceOption::SyncSourceInternal);
    session->setScreenBrightness(255);
    session->setControlGroupSpillPosition(2);
    session->setSoloSoloesControlGroupMembers(true);
    EXPECT_TRUE(log.names.isEmpty()) << "equal values are neither written nor announced";

    session->setName(QStringLiteral("Matinee"));
    session->setSyncSource(SyncSourceOption::SyncSourceWordClock);
    session->setScreenBrightness(100);
    session->setControlGroupSpillPosition(1);
    session->setDisableMasterFader(true);
    // 65535 must arrive in the record unchanged; passing it through a signed 16-bit type would
    // turn it into -1.
    session->setGpiSnapshotTrigger(65535);

    EXPECT_EQ(record->nameValue, "Matinee");
    // The count is asserted before `at(0)` is used, because indexing an empty spy is invalid. The
    // same pattern guards the two spies below.
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), "Matinee");
    ASSERT_EQ(syncSources.count(), 1);
    EXPECT_EQ(syncSources.at(0).at(0).value<SyncSourceOption>(), SyncSourceOption::SyncSourceWordClock);
    ASSERT_EQ(brightness.count(), 1);
    EXPECT_EQ(brightness.at(0).at(0).toInt(), 100);
    EXPECT_EQ(record->controlGroupSpillPositionValue, 1);
    EXPECT_TRUE(record->disableMasterFaderValue);
    EXPECT_EQ(record->gpiSnapshotTriggerValue, 65535);
    // The order follows the calls, with one signal for each. The log started empty because the
    // equal values above emitted nothing.
    EXPECT_EQ(log.names,
              (QStringList{"nameChanged", "syncSourceChanged", "screenBrightnessChanged",
                           "controlGroupSpillPositionChanged", "disableMasterFaderChanged",
                           "gpiSnapshotTriggerChanged"}));
}

TEST_F(SessionTest, TapTempoIsClampedBeforeItIsCompared)
{
    bindRecord();
    QSignalSpy changed(session, &ISession::globalTapTempoChanged);
    // Pairs of given and stored value; the range is 10 to 5000. The stored values run 10, 5000,
    // 10, 300, so each step differs from the one before and must emit, which gives the four
    // signals counted below.
    const std::vector<std::pair<int, int>> cases{{5, 10}, {6000, 5000}, {-3, 10}, {300, 300}};
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        session->setGlobalTapTempo(given);
        EXPECT_EQ(record->globalTapTempoValue, stored);
    }
    EXPECT_EQ(changed.count(), 4);
    session->setGlobalTapTempo(300);
    session->setGlobalTapTempo(record->globalTapTempoValue);
    EXPECT_EQ(changed.count(), 4) << "an equal value emits nothing";
}

TEST_F(SessionTest, TemporaryDisableHoldsAutosaveOffWithoutStoringIt)
{
    record->autoSaveOnValue = true;
    bindRecord();
    EXPECT_TRUE(session->autoSaveOn());
    SignalLog log(session);
    QSignalSpy autosave(session, &ISession::autoSaveOnChanged);

    // The flag's own signal comes first, then `autoSaveOnChanged`, because the disable also
    // changes what `autoSaveOn()` answers.
    session->setAutosaveTemporaryDisable(true);
    EXPECT_EQ(log.names, (QStringList{"autosaveTemporaryDisableChanged", "autoSaveOnChanged"}));
    // `takeFirst` also removes the entry, so the count of 2 further down covers only the two
    // setter calls made during the disable.
    EXPECT_FALSE(autosave.takeFirst().at(0).toBool());
    EXPECT_FALSE(session->autoSaveOn());
    EXPECT_TRUE(record->autoSaveOnValue) << "the disable is never stored";

    // Switching the stored flag during the disable announces the effective value.
    session->setAutoSaveOn(false);
    session->setAutoSaveOn(true);
    ASSERT_EQ(autosave.count(), 2);
    EXPECT_FALSE(autosave.at(0).at(0).toBool());
    EXPECT_FALSE(autosave.at(1).at(0).toBool());
    EXPECT_TRUE(record->autoSaveOnValue);
    autosave.clear();

    // Setting the disable to the value it already has must stay silent. Only the release that
    // follows emits, and it carries true because the stored flag was switched back on above.
    session->setAutosaveTemporaryDisable(true);
    EXPECT_TRUE(autosave.isEmpty());
    session->setAutosaveTemporaryDisable(false);
    ASSERT_EQ(autosave.count(), 1);
    EXPECT_TRUE(autosave.at(0).at(0).toBool());
    EXPECT_TRUE(session->autoSaveOn());
}

TEST_F(SessionTest, CrashRecoveryResetHidesTheStoredFlagForTheRestOfTheRun)
{
    record->inCrashRecoveryModeValue = true;
    bindRecord();
    EXPECT_TRUE(session->inCrashRecoveryMode());

    // Reset leaves the record alone and only changes the answer of the getter. The record field
    // has to stay true here, while `clearCrashRecovery` below is the call that writes false to it.
    session->resetCrashRecovery();
    EXPECT_TRUE(record->inCrashRecoveryModeValue);
    EXPECT_FALSE(session->inCrashRecoveryMode());

    session->clearCrashRecovery();
    EXPECT_FALSE(record->inCrashRecoveryModeValue);
    // Raising the stored flag again tests that the reset is remembered by the session itself. If
    // the getter looked only at the record, it would answer true here.
    record->inCrashRecoveryModeValue = true;
    EXPECT_FALSE(session->inCrashRecoveryMode());
}

TEST_F(SessionTest, MasterFaderChannelIsStoredAsTypeAndNumber)
{
    bindRecord();
    QSignalSpy changed(session, &ISession::masterFaderChannelChanged);
    IChannel* input = session->inputChannels().at(3);

    // The record keeps a type and a number, not a pointer, so the getter has to look the channel
    // up again and must arrive at the same object.
    session->setMasterFaderChannel(input);
    EXPECT_EQ(record->masterFaderChannelTypeValue, ChannelType::Input);
    EXPECT_EQ(record->masterFaderChannelNumberValue, input->channelNumber());
    EXPECT_EQ(session->masterFaderChannel(), input);

    // Null emits the signal, making two in all, but leaves the stored type at Input. The earlier
    // choice is not erased from the record.
    session->setMasterFaderChannel(nullptr);
    EXPECT_EQ(changed.count(), 2) << "a null channel is still announced";
    EXPECT_EQ(record->masterFaderChannelTypeValue, ChannelType::Input);

    // The type is still Input, so the lookup searches the inputs for number 999, finds none and
    // falls back. A record that names a channel this session does not have thus still yields a
    // usable channel.
    record->masterFaderChannelNumberValue = 999;
    EXPECT_EQ(session->masterFaderChannel(), session->masterChannel()) << "nothing found falls back to the master";
}

TEST_F(SessionTest, ChannelLookupsSearchTheListOfTheType)
{
    // The picks use different positions, mostly away from the front of their lists, so a lookup
    // that returned the first entry whatever the number would fail for them.
    const auto* master = session->masterChannel();
    IChannel* group = session->controlGroupChannels().at(1);
    IChannel* solo = session->soloChannels().at(0);
    IChannel* matrix = session->matrixChannels().at(2);
    IChannel* bus = session->busChannels().at(4);
    IChannel* input = session->inputChannels().at(7);

    EXPECT_EQ(session->getChannelFor(ChannelType::ControlGroup, group->channelNumber()), group);
    EXPECT_EQ(session->getChannelFor(ChannelType::Solo, solo->channelNumber()), solo);
    EXPECT_EQ(session->getChannelFor(ChannelType::Input, input->channelNumber()), input);
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::Matrix, matrix->channelNumber()), matrix);
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::Bus, bus->channelNumber()), bus);
    // The master is also found under the Bus type when its own number is given. Code that stores
    // it as a bus depends on this, and `resolve` deliberately differs, as the next test shows.
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::Bus, master->channelNumber()), master);
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::Master, master->channelNumber()), master);
    // The value 6 is forced in by a cast to reach the path for a type that no list serves; the
    // answer must be null and not a channel from some other list.
    EXPECT_EQ(session->getChannelFor(static_cast<ChannelType>(6), 1), nullptr);
    // The same group and solo numbers were found through `getChannelFor` above. The audio lookup
    // must refuse them because of their type, even though such channels exist.
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::ControlGroup, group->channelNumber()), nullptr);
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::Solo, solo->channelNumber()), nullptr);
    EXPECT_EQ(session->getAudioChannelFor(ChannelType::Input, 9999), nullptr);
}

TEST_F(SessionTest, ResolveAnswersMemberInterfaces)
{
    using Kestrune::Core::IControlGroupMember;
    IChannel* input = session->inputChannels().at(2);
    IChannel* bus = session->busChannels().at(1);
    IChannel* matrix = session->matrixChannels().at(0);
    IChannel* master = session->masterChannel();

    // `resolve` returns another interface of the same object. With several base classes the two
    // pointers may hold different addresses, so the channel is cast to `IControlGroupMember`
    // before comparing.
    EXPECT_EQ(session->resolve(ChannelType::Input, input->channelNumber()), static_cast<IControlGroupMember*>(input));
    EXPECT_EQ(session->resolve(ChannelType::Bus, bus->channelNumber()), static_cast<IControlGroupMember*>(bus));
    EXPECT_EQ(session->resolve(ChannelType::Matrix, matrix->channelNumber()),
              static_cast<IControlGroupMember*>(matrix));
    // The number 12345 is made up: for the Master type the number is not checked, as there is only
    // one master.
    EXPECT_EQ(session->resolve(ChannelType::Master, 12345), static_cast<IControlGroupMember*>(master));
    EXPECT_EQ(session->resolve(ChannelType::Bus, master->channelNumber()), nullptr) << "no master test for buses";
    // Control groups and solo channels do not resolve to a member, whatever their number.
    EXPECT_EQ(session->resolve(ChannelType::ControlGroup, 1), nullptr);
    EXPECT_EQ(session->resolve(ChannelType::Solo, 1), nullptr);
}

TEST_F(SessionTest, SessionLoadDrivesTheConsoleStateAndEmptiesTheSnapshotList)
{
    KestruneCore::SnapshotContextFactory contexts;
    auto snapshotRecord = FakeSnapshotData::make(1, 1);
    // One snapshot is added first, so that the count of 0 after the load starts proves the list
    // was emptied and was not merely empty all along.
    session->snapshots()->add(contexts.createSnapshotContext(snapshotRecord));
    QSignalSpy loading(session, &ISession::sessionLoadingStateChanged);

    session->startSessionLoad();
    // The console state is checked as well as the session, because starting a load must switch
    // both.
    EXPECT_TRUE(state.sessionLoading());
    EXPECT_TRUE(session->sessionLoading());
    EXPECT_EQ(session->snapshots()->count(), 0);
    session->endSessionLoad();
    EXPECT_FALSE(session->sessionLoading());

    // Exactly two signals are expected, true at the start and false at the end. Emptying the list
    // in between must not add another.
    ASSERT_EQ(loading.count(), 2);
    EXPECT_TRUE(loading.at(0).at(0).toBool());
    EXPECT_FALSE(loading.at(1).at(0).toBool());

    // `setSessionDefaults` is a signal of the fake console state despite its name, so a spy can
    // count how often the session passes the request on.
    QSignalSpy defaults(&state, &FakeConsoleState::setSessionDefaults);
    session->setSessionToDefaults();
    EXPECT_EQ(defaults.count(), 1);
}

TEST_F(SessionTest, TheCurrentSnapshotNumberBecomesTheDefault)
{
    // The second argument is the snapshot number: 7 is what the record must hold once the session
    // is bound.
    auto snapshotRecord = FakeSnapshotData::make(4, 7);
    session->snapshot()->setData(snapshotRecord);
    EXPECT_EQ(record->defaultSnapshotNumberValue, 1) << "without a session record nothing is written";

    bindRecord();
    // The same snapshot record is set a second time, now with a session record bound, and this
    // time the number must reach it. Together with the check above, this shows that the bound
    // record makes the difference.
    session->snapshot()->setData(snapshotRecord);
    EXPECT_EQ(record->defaultSnapshotNumberValue, 7);
    // A change of number alone, with no new snapshot data, must also be carried over to the
    // session record.
    session->snapshot()->setNumber(3);
    EXPECT_EQ(record->defaultSnapshotNumberValue, 3);
}

// The session listens to its snapshot only while it lives: a snapshot that outlives it (their
// owner ends them in its own order) is left with no call into a session that has gone.
TEST_F(SessionTest, ASnapshotOutlivingTheSessionKeepsNoCallIntoIt)
{
    bindRecord();
    KestruneCore::ISnapshot* snapshot = session->snapshot();
    auto snapshotRecord = FakeSnapshotData::make(2, 3);
    snapshot->setData(snapshotRecord);
    snapshot->setNumber(4);
    // Confirms that the link works while the session lives. Without this, the checks after the
    // deletion would pass even if the two had never been connected.
    ASSERT_EQ(record->defaultSnapshotNumberValue, 4);

    // The fixture's pointer is cleared straight after the delete so that nothing later uses or
    // deletes the freed session.
    delete session;
    session = nullptr;
    // With null for receiver and method, `disconnect` drops all connections of this signal and
    // returns true only if it removed one. False therefore means that none was left.
    EXPECT_FALSE(QObject::disconnect(snapshot, &KestruneCore::ISnapshot::numberChanged, nullptr, nullptr))
        << "a connection to the snapshot outlived the session";
    // The record outlives the session, so it can still be inspected: it has to stay at 4 although
    // the snapshot now says 6.
    snapshot->setNumber(6);
    EXPECT_EQ(record->defaultSnapshotNumberValue, 4);
}

TEST_F(SessionTest, AnotherThreadReadsWholeNamesAndFileUrlsWhileTheGuiThreadRenamesAndRebinds)
{
    // Every rename is a new text, so the one replaced is freed while the other thread reads.
    const auto nameFor = [](int step) { return QStringLiteral("Gala %1").arg(step); };
    const auto urlFor = [](int step) { return QStringLiteral("file:///home/u/shows/gala%1.session").arg(step); };
    // Accepts a text only if a whole number stands between prefix and suffix. For "Gala 12" with
    // the 5-character prefix and no suffix, `mid(5, 2)` gives "12", which parses. The comma
    // operator drops the parsed value and returns the success flag, so a bare "Gala " or a
    // mixed-up text fails.
    const auto numbered = [](const QString& text, const QString& prefix, const QString& suffix) {
        bool number = false;
        return text.startsWith(prefix) && text.endsWith(suffix)
               && (text.mid(prefix.size(), text.size() - prefix.size() - suffix.size()).toInt(&number), number);
    };
    // A second record with its own texts, so that the writer can also swap the whole record while
    // reads are going on. Both are filled before any thread runs.
    auto other = std::make_shared<FakeSessionData>();
    record->nameValue = nameFor(0);
    record->fileUrlValue = urlFor(0);
    other->nameValue = nameFor(1);
    other->fileUrlValue = urlFor(1);
    bindRecord();
    // The changes go out with the record released: a receiver may read it again.
    int mismatches = 0;
    // The slot runs inside the emit and reads the session back. If the session still held a
    // non-recursive lock on the record while emitting, this read would block; if the announced
    // text were not the current one, it would count as a mismatch.
    QObject::connect(session, &ISession::nameChanged, session,
                     [&](const QString& name) { mismatches += session->name() == name ? 0 : 1; });
    QObject::connect(session, &ISession::fileUrlChanged, session,
                     [&](const QString& url) { mismatches += session->fileUrl() == url ? 0 : 1; });

    // The first callable is the check made by the reader, the second is one step of the writer.
    // The result is the number of reads that saw a malformed text.
    const int failures = readsFailingDuringWrites(
        100000,
        [&] {
            return numbered(session->name(), QStringLiteral("Gala "), QString())
                   && numbered(session->fileUrl(), QStringLiteral("file:///home/u/shows/gala"),
                               QStringLiteral(".session"));
        },
        [&](int step) {
            // Steps divisible by 16 rebind and the others rename. Step 16 binds `record` and step
            // 32 binds `other`, so the two alternate and each rebind really changes the record,
            // with renames in between.
            if (step % 16 == 0) {
                session->setData(step % 32 == 0 ? other : record);
            } else {
                // The offset of 2 keeps the new texts apart from the starting numbers 0 and 1.
                // Step 1 writes "Gala 3", for example, so no rename is skipped as an equal value.
                session->setName(nameFor(step + 2));
                session->setFileUrl(urlFor(step + 2));
            }
        });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mismatches, 0);
}
