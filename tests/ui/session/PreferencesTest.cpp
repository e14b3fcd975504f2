/*
 * These tests drive the interface preferences with plain setter calls and compare what reaches the
 * core, what is logged, which signals fire and what reads back. In the fixture a recording session
 * notes the calls, while the sample-rate source and the meter ballistics work on one shared record
 * that a test can also change directly. The fixture connects the sample-rate, sync-source and
 * meter relays itself, so those notifications depend on its constructor. The last test leaves the
 * fixture aside and uses a real session without a record to check fallback values.
 */
#include "core/console/MeterPreferences.h"
#include "core/io/SamplerateSource.h"
#include "core/session/Session.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/FakeUiChannelResolver.h"
#include "tests/support/ui/RecordingPreferenceSession.h"
#include "tests/support/ui/MeterPreferenceRelays.h"
#include "ui/session/MeterPreferences.h"
#include "ui/session/Preferences.h"
#include "ui/strip/Channel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::SampleRate;
using UserInterface::Preferences;

namespace {

// The preferences over a recording session whose sample-rate source and meter ballistics
// are the real ones over a loaded record, relayed the way the interface session factory
// relays them.
class PreferencesTest : public ::testing::Test
{
protected:
    // The preferences member is already built when this body runs, so its constructor sees the
    // session before the sources are assigned here. Both sources get the same record, and the
    // relays are connected before a test makes its first write.
    PreferencesTest()
    {
        session.sampleRates = &sampleRates;
        session.meters = &coreMeter;
        sampleRates.setData(record);
        coreMeter.setData(record);
        QObject::connect(&sampleRates, &Kestrune::Core::ISamplerateSource::sampleRateChanged, &preferences,
                         &Preferences::sampleRateChanged);
        QObject::connect(&session, &KestruneCore::ISession::syncSourceChanged, &preferences,
                         &Preferences::syncSourceChanged);
        relayMeterPreferences(coreMeter, meter);
    }

    // Members are built in this order and destroyed in reverse. The sources and the session
    // therefore come before the view and the preferences that hold pointers to them, and outlive
    // them.
    std::shared_ptr<FakeSessionData> record = std::make_shared<FakeSessionData>();
    Kestrune::Core::SamplerateSource sampleRates;
    Kestrune::Core::MeterPreferences coreMeter;
    RecordingPreferenceSession session;
    Kestrune::UI::MeterPreferences meter{&coreMeter, nullptr};
    std::shared_ptr<FakeUiChannelResolver> resolver = std::make_shared<FakeUiChannelResolver>();
    Preferences preferences{&session, &meter, resolver, nullptr};
};

// A request passes two checks. One that is neither 48000 nor 96000 is dropped in silence; a valid
// one is logged, but it is written and notified only when it differs from the current rate. Asking
// for 96000 at 96 kHz gives one log line, no write and no signal, while 48000 gives one of each.
TEST_F(PreferencesTest, OnlyTheTwoEngineRatesAreSetAndLogged)
{
    struct Case
    {
        int requested;
        SampleRate before;
        int writes;
        QStringList logged;
        int notified;
        int readBack;
    };
    const Case cases[] = {
        {44100, SampleRate::SampleRate96kHz, 0, {}, 0, 96000},
        {96000, SampleRate::SampleRate96kHz, 0, {"AudioSync: Set sample rate to 96kHz"}, 0, 96000},
        {48000, SampleRate::SampleRate96kHz, 1, {"AudioSync: Set sample rate to 48kHz"}, 1, 48000},
        {96000, SampleRate::SampleRate48kHz, 1, {"AudioSync: Set sample rate to 96kHz"}, 1, 96000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // The field is set past the source, so preparing a row does not count as a write. The
        // counter is reset because the record is shared by all rows.
        record->sampleRateValue = c.before;
        record->sampleRateWrites = 0;
        QSignalSpy changed(&preferences, &Preferences::sampleRateChanged);
        LogCapture log;
        // The cast lets the table send 44100, which must leave the rate at 96000.
        preferences.setSampleRate(static_cast<Preferences::SampleRate>(c.requested));
        EXPECT_EQ(log.messages(QtDebugMsg), c.logged);
        // The line above looks at debug messages alone. Comparing the total as well makes a stray
        // message of another level fail, such as a warning about the refused rate.
        EXPECT_EQ(log.messages().size(), c.logged.size());
        EXPECT_EQ(record->sampleRateWrites, c.writes);
        EXPECT_EQ(changed.count(), c.notified);
        EXPECT_EQ(static_cast<int>(preferences.sampleRate()), c.readBack);
    }
}

TEST_F(PreferencesTest, SyncSourceLogsTheNameTheSessionReportsOnce)
{
    QSignalSpy changed(&preferences, &Preferences::syncSourceChanged);
    LogCapture log;
    preferences.setSyncSource(Preferences::SyncSource::SyncSourceExo2);
    // The list is not filtered by level, so this also proves that nothing else was logged. The
    // name is the one the session reports after the write, not one derived from the request.
    EXPECT_EQ(log.messages(), QStringList{"AudioSync: Selected EXO 2 as preferred sync source"});
    EXPECT_EQ(log.entries().value(0).type, QtDebugMsg);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(preferences.syncSource(), Preferences::SyncSource::SyncSourceExo2);
    EXPECT_EQ(session.calls, QStringList{"setSyncSource(4)"});
}

TEST_F(PreferencesTest, SyncSourceNamesFollowTheSessionsValue)
{
    const std::pair<int, const char*> names[] = {{0, "Internal"}, {1, "Word Clock (BNC)"}, {2, "Local AES"},
                                                  {3, "EXO 1"},    {4, "EXO 2"},            {5, "Unknown"},
                                                  {-1, "Unknown"}};
    for (const auto& [value, name] : names) {
        SCOPED_TRACE(value);
        // The value is planted without a setter or a signal, so the name has to be worked out from
        // the session at the time of the call. Values on both sides of the known range, 5 and -1,
        // give "Unknown".
        session.sync = static_cast<Kestrune::SyncSourceOption>(value);
        EXPECT_EQ(preferences.syncSourceName(), QString::fromLatin1(name));
    }
}

// The setter compares the raw argument with the current level first and clamps afterwards. Of five
// calls three reach the core: -20 arrives as 0, 300 as 255 and 400 as 255 again, because 400
// differs from 255 before clamping. The plain 0 and 255 equal the current level and stop early.
TEST_F(PreferencesTest, BrightnessIsClampedAndTheCurrentLevelMakesNoCall)
{
    using Setter = void (Preferences::*)(int);
    using Getter = int (Preferences::*)() const;
    // Member pointers let one body run the same sequence over three setter and getter pairs. The
    // core name serves both as the failure trace and as the start of the expected call text.
    struct Level
    {
        const char* coreSetter;
        Setter set;
        Getter get;
    };
    const Level levels[] = {
        {"setSurfaceBrightness", &Preferences::setSurfaceBrightness, &Preferences::surfaceBrightness},
        {"setOverBridgeBrightness", &Preferences::setOverBridgeBrightness, &Preferences::overBridgeBrightness},
        {"setScreenBrightness", &Preferences::setScreenBrightness, &Preferences::screenBrightness},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.coreSetter);
        // One session records for all three levels, so calls left from the previous pair would
        // spoil the exact comparison below.
        session.calls.clear();
        (preferences.*level.set)(-20);
        EXPECT_EQ((preferences.*level.get)(), 0);
        (preferences.*level.set)(0);
        (preferences.*level.set)(300);
        EXPECT_EQ((preferences.*level.get)(), 255);
        // Above the top while already at the top: reaches the core clamped, changing nothing.
        (preferences.*level.set)(400);
        (preferences.*level.set)(255);
        const QString name = QString::fromLatin1(level.coreSetter);
        EXPECT_EQ(session.calls, QStringList({name + "(0)", name + "(255)", name + "(255)"}));
    }
}

TEST_F(PreferencesTest, RenamedPreferencesReachTheirCoreOperations)
{
    preferences.setSoloOpensCgSpill(true);
    preferences.setSoloSoloesCgMembers(true);
    preferences.setCgSpillPosition(3);
    preferences.enableAuxesToFaders(true);
    // A value above 32767 shows that the trigger is not squeezed into a signed 16-bit number on
    // its way to the core or back.
    preferences.setGpiSnapshotTrigger(65534);
    EXPECT_EQ(session.calls, QStringList({"setSoloOpensControlGroupSpill(1)", "setSoloSoloesControlGroupMembers(1)",
                                          "setControlGroupSpillPosition(3)", "enableAuxesToFaders(1)",
                                          "setGpiSnapshotTrigger(65534)"}));
    EXPECT_TRUE(preferences.soloOpensCgSpill());
    EXPECT_TRUE(preferences.soloSoloesCgMembers());
    EXPECT_EQ(preferences.cgSpillPosition(), 3);
    EXPECT_TRUE(preferences.auxesToFadersEnabled());
    EXPECT_EQ(preferences.gpiSnapshotTrigger(), 65534);
}

TEST_F(PreferencesTest, MasterFaderChannelFollowsTheCoreThroughTheResolver)
{
    FakeChannel coreChosen(1, 5, KestruneCore::ChannelType::Input, "In 5");
    FakeChannel coreOther(2, 6, KestruneCore::ChannelType::Input, "In 6");
    // Two facades over the same core channel tell the sources apart: the property must return the
    // one the resolver supplies, never the one handed to the setter.
    UserInterface::Channel picked(&coreChosen);
    UserInterface::Channel shown(&coreChosen);
    resolver->facades.insert(&coreChosen, &shown);
    QSignalSpy changed(&preferences, &Preferences::masterFaderChannelChanged);
    EXPECT_EQ(preferences.masterFaderChannel(), nullptr);

    // The core has not answered yet: the property stays as it was.
    session.blockSignals(true);
    // With signals blocked the write still reaches the session, but the preferences hear nothing,
    // so the property must not run ahead of the core.
    preferences.setMasterFaderChannel(&picked);
    session.blockSignals(false);
    EXPECT_EQ(preferences.masterFaderChannel(), nullptr);
    EXPECT_EQ(changed.count(), 0);

    emit session.masterFaderChannelChanged();
    EXPECT_EQ(preferences.masterFaderChannel(), &shown);
    EXPECT_EQ(changed.count(), 1);

    preferences.setMasterFaderChannel(nullptr);
    // The facade was unwrapped to its core channel, and null is passed on as null. The session
    // goes on reporting the earlier channel after the null write, which is why the property still
    // shows it although a second change is notified.
    EXPECT_EQ(session.masterFaderWrites, QList<KestruneCore::IChannel*>({&coreChosen, nullptr}));
    EXPECT_EQ(preferences.masterFaderChannel(), &shown);
    EXPECT_EQ(changed.count(), 2);
    // Two notifications led to two lookups. The reads in between added none, so the channel is
    // resolved when the core announces it and not when the property is read.
    EXPECT_EQ(resolver->asked, QList<KestruneCore::IChannel*>({&coreChosen, &coreChosen}));

    // A core channel without a facade, and no channel at all, leave the property empty.
    session.masterFader = &coreOther;
    emit session.masterFaderChannelChanged();
    EXPECT_EQ(preferences.masterFaderChannel(), nullptr);
    session.masterFader = nullptr;
    emit session.masterFaderChannelChanged();
    EXPECT_EQ(preferences.masterFaderChannel(), nullptr);
    // The last step goes from empty to empty and still counts: a notification is passed on without
    // comparing old and new.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(PreferencesTest, MeterDefaultsReadBackOverABoundRecord)
{
    // These values all differ from the defaults, so that the reset below has something to change
    // in each of the five settings and each signal can fire.
    meter.setAttack(0.05f);
    meter.setRelease(2.0f);
    meter.setPeakHold(5.0f);
    meter.setOversTimeout(10.0f);
    meter.setUpdateInterval(0.02f);
    EXPECT_FLOAT_EQ(meter.attack(), 0.05f);
    // The core clamps what is written through the view.
    meter.setRelease(9.0f);
    EXPECT_FLOAT_EQ(meter.release(), 3.0f);

    // The spies start after the writes above, so their counts cover the reset alone.
    QSignalSpy attack(&meter, &Kestrune::UI::MeterPreferences::attackChanged);
    QSignalSpy release(&meter, &Kestrune::UI::MeterPreferences::releaseChanged);
    QSignalSpy peakHold(&meter, &Kestrune::UI::MeterPreferences::peakHoldChanged);
    QSignalSpy overs(&meter, &Kestrune::UI::MeterPreferences::oversTimeoutChanged);
    QSignalSpy interval(&meter, &Kestrune::UI::MeterPreferences::updateIntervalChanged);
    // The call goes by name through the meta-object and returns false if no such invokable method
    // exists; the checks below would then mean nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(&meter, "setDefaults"));

    EXPECT_FLOAT_EQ(meter.updateInterval(), 0.05f);
    EXPECT_FLOAT_EQ(meter.attack(), 0.01f);
    EXPECT_FLOAT_EQ(meter.release(), 0.6f);
    EXPECT_FLOAT_EQ(meter.peakHold(), 2.0f);
    EXPECT_FLOAT_EQ(meter.oversTimeout(), 0.0f);
    for (QSignalSpy* spy : {&attack, &release, &peakHold, &overs, &interval})
        EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(preferences.meter(), &meter);
}

// The real session and sources with no record bound: every preference reads its fallback
// and no write takes effect.
TEST(PreferencesWithoutRecordTest, ReadFallbacksAndLogTheSourceStillInUse)
{
    // The session shares ownership of both sources, while the meter view gets a bare pointer, so
    // this local keeps the object alive for it.
    auto meters = std::make_shared<Kestrune::Core::MeterPreferences>();
    auto rates = std::make_shared<Kestrune::Core::SamplerateSource>();
    KestruneCore::Session session(nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, nullptr, nullptr, {}, {}, {}, meters,
                                  rates, nullptr, nullptr);
    Kestrune::UI::MeterPreferences meter(meters.get(), nullptr);
    Preferences preferences(&session, &meter, std::make_shared<FakeUiChannelResolver>(), nullptr);

    EXPECT_FALSE(preferences.auxesToFadersEnabled());
    EXPECT_FALSE(preferences.soloOpensCgSpill());
    EXPECT_FALSE(preferences.disableMasterFader());
    EXPECT_EQ(preferences.cgSpillPosition(), 0);
    EXPECT_EQ(preferences.gpiSnapshotTrigger(), 0);
    EXPECT_EQ(preferences.screenBrightness(), 255);
    EXPECT_EQ(preferences.surfaceBrightness(), 255);
    EXPECT_EQ(preferences.overBridgeBrightness(), 255);
    EXPECT_EQ(preferences.syncSource(), Preferences::SyncSource::SyncSourceInternal);
    EXPECT_EQ(preferences.sampleRate(), Preferences::SampleRate96kHz);
    EXPECT_EQ(preferences.masterFaderChannel(), nullptr);

    LogCapture log;
    preferences.setSyncSource(Preferences::SyncSource::SyncSourceExo1);
    preferences.setScreenBrightness(10);
    preferences.setSampleRate(Preferences::SampleRate48kHz);
    // The two lines differ in origin. EXO 1 was requested, but the sync line names Internal
    // because it reads the session back after the write had no effect; the sample-rate line names
    // the requested 48 kHz although the rate stays at 96 kHz.
    EXPECT_EQ(log.messages(QtDebugMsg), QStringList({"AudioSync: Selected Internal as preferred sync source",
                                                     "AudioSync: Set sample rate to 48kHz"}));
    EXPECT_EQ(preferences.screenBrightness(), 255);
    EXPECT_EQ(preferences.sampleRate(), Preferences::SampleRate96kHz);
    meter.setAttack(0.05f);
    // The unbound attack reads 0.01, the same value the reset gives over a bound record.
    EXPECT_FLOAT_EQ(meter.attack(), 0.01f);
}

} // namespace
