/*
 * Checks ConsoleSettings through a fake console info and a real QSettings store that the fixture
 * empties around each test. Fixed dimensions and identity are read straight from a constructed
 * object, while persisted values go through a full cycle: load, change, look at the raw key, then
 * load a second object to see what survived. The fake info stays connected to the settings under
 * test, so changing it later changes their answers. The port tests cover the reservation list,
 * first on one thread and then with two competing threads.
 */
#include "core/console/ConsoleSettings.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Kestrune::Core::ConsoleSettings;
using Kestrune::Engine::LoggingLevel;

namespace {

class ConsoleSettingsTest : public ::testing::Test
{
protected:
    // The test program's home is private; every test starts from an empty store.
    void SetUp() override { store().clear(); }
    void TearDown() override { store().clear(); }

    // One QSettings object serves the whole program. The sync on each call writes out pending
    // changes and picks up what was stored elsewhere, so a test can look at a key right after
    // ConsoleSettings wrote it.
    static QSettings& store()
    {
        static QSettings settings("Quorvel", "CoreConsoleSettings");
        settings.sync();
        return settings;
    }

    // Builds a new object each time and loads it from the store. A second call within a test
    // therefore sees only persisted values, not the memory of the first object.
    std::unique_ptr<ConsoleSettings> loaded()
    {
        auto settings = std::make_unique<ConsoleSettings>(&info);
        settings->loadSettings();
        return settings;
    }

    // Settings objects keep using this through a pointer, so it has to outlive them. Tests change
    // it before construction or in between calls.
    FakeConsoleInfo info;
};

TEST_F(ConsoleSettingsTest, DimensionsIdsAndMaxima)
{
    const ConsoleSettings settings(&info);
    // The id rows depend on each other: buses start at 64 and there are 24 of them, which puts the
    // master at 64 + 24 = 88 and the first matrix channel at 89. Changing one count or start means
    // checking its neighbours.
    const struct
    {
        const char* name;
        unsigned short value;
        unsigned short expected;
    } values[] = {
        {"inputs", settings.numberOfInputChannels(), 60},
        {"buses", settings.numberOfBusChannels(), 24},
        {"solos", settings.numberOfSoloChannels(), 2},
        {"matrix channels", settings.numberOfMatrixChannels(), 8},
        {"matrix inputs", settings.numberOfMatrixInputs(), 10},
        {"bands", settings.numberOfEqualiserBands(), 4},
        {"control groups", settings.numberOfControlGroupChannels(), 10},
        {"graphic eqs", settings.numberOfGraphicEqualisers(), 16},
        {"effects", settings.numberOfEffects(), 8},
        {"first input id", settings.firstInputChannelEngineId(), 0},
        {"first bus id", settings.firstBusChannelEngineId(), 64},
        {"master id", settings.masterBusChannelEngineId(), 88},
        {"first matrix id", settings.firstMatrixChannelEngineId(), 89},
        {"first solo id", settings.firstSoloChannelEngineId(), 100},
        {"first control group id", settings.firstControlGroupChannelOscId(), 0},
        {"master bus", settings.masterBusId(), 24},
        {"multiband", settings.maxMultiBandProcessorCount(), 21},
        {"valvora", settings.maxValvoraCount(), 21},
        {"delays", settings.maxSharcDelayCount(), 6},
        {"gang size", settings.maxChannelsInGangCount(), 10},
        {"dynamic eqs", settings.maxDynamicEqualiserCount(), 21},
        {"presets", settings.maxPresetCount(), 250},
        {"exo inputs", settings.maxExoSupportedInputSockets(), 64},
        {"exo outputs", settings.maxExoSupportedOutputSockets(), 64},
    };
    // The name is printed on failure, since the two numbers alone would not tell which row broke.
    for (const auto& v : values)
        EXPECT_EQ(v.value, v.expected) << v.name;

    EXPECT_EQ(settings.pluginDirectory(), QDir::homePath() + "/.plugins");
}

TEST_F(ConsoleSettingsTest, IdentityComesFromTheConsoleInfo)
{
    info.type = 1;
    info.name = "FOH";
    const ConsoleSettings settings(&info);
    EXPECT_EQ(settings.consoleType(), 1);
    EXPECT_EQ(settings.consoleName(), "FOH");

    // Without a console info the getters must still answer: type 0, an empty name and level Info.
    const ConsoleSettings orphan(nullptr);
    EXPECT_EQ(orphan.consoleType(), 0);
    EXPECT_EQ(orphan.consoleName(), QString());
    EXPECT_EQ(orphan.exoLoggingLevel(), LoggingLevel::Info);
}

TEST_F(ConsoleSettingsTest, RackUpdateIsWrittenOnlyOnChangeAndReadBack)
{
    auto settings = loaded();
    EXPECT_TRUE(settings->automaticV2424RackUpdateEnabled());

    // True is already the loaded value, so this call changes nothing and must leave the key
    // absent.
    settings->setAutomaticV2424RackUpdate(true);
    EXPECT_FALSE(store().contains("v2424_rack_auto_update"));

    settings->setAutomaticV2424RackUpdate(false);
    EXPECT_FALSE(settings->automaticV2424RackUpdateEnabled());
    // An absent key would also read as false, so the reload at the end is what shows that false
    // was really stored, because the default is true.
    EXPECT_EQ(store().value("v2424_rack_auto_update").toBool(), false);
    EXPECT_FALSE(store().contains(ConsoleSettings::ExoLoggingLevelKey));

    EXPECT_FALSE(loaded()->automaticV2424RackUpdateEnabled());
}

TEST_F(ConsoleSettingsTest, LoggingLevelCountsOnlyInDeveloperMode)
{
    auto settings = loaded();
    settings->setExoLoggingLevel(LoggingLevel::Warning);
    // The level is held back while developer mode is off, yet the next line finds Warning stored
    // as 2. Only the answer is masked, not the write.
    EXPECT_EQ(settings->exoLoggingLevel(), LoggingLevel::Info);
    EXPECT_EQ(store().value(ConsoleSettings::ExoLoggingLevelKey).toInt(), 2);
    EXPECT_FALSE(store().contains("v2424_rack_auto_update"));

    // The same object answers differently without a reload, so the mode has to be looked up on
    // each query and not cached at construction.
    info.developerMode = true;
    EXPECT_EQ(settings->exoLoggingLevel(), LoggingLevel::Warning);
    EXPECT_EQ(loaded()->exoLoggingLevel(), LoggingLevel::Warning);
    EXPECT_TRUE(loaded()->automaticV2424RackUpdateEnabled());
}

TEST_F(ConsoleSettingsTest, UnreadableStoredLevelFallsBackWithAWarning)
{
    // With developer mode off the getter would answer Info anyway, and the fallback would go
    // untested.
    info.developerMode = true;
    // The values cover a number above the range, a negative one and text that is no number.
    for (const QVariant& bad : {QVariant(7), QVariant(-1), QVariant("loud")}) {
        store().setValue(ConsoleSettings::ExoLoggingLevelKey, bad);
        store().sync();
        // A new capture per round keeps the warning of one bad value from satisfying the check for
        // the next.
        LogCapture capture;
        EXPECT_EQ(loaded()->exoLoggingLevel(), LoggingLevel::Info) << qPrintable(bad.toString());
        EXPECT_TRUE(capture.contains(QtWarningMsg, QString("ConsoleSettings: ignoring the stored EXO logging level \"%1\"")
                                                       .arg(bad.toString())));
    }
}

TEST_F(ConsoleSettingsTest, PortsAreReservedOnce)
{
    ConsoleSettings settings(&info);
    EXPECT_TRUE(settings.reservePort(9000));
    EXPECT_FALSE(settings.reservePort(9000));
    EXPECT_TRUE(settings.reservePort(9001));
    settings.releasePort(9000);
    // Releasing a port that was never reserved must do nothing, and in particular must not disturb
    // 9001, which is still refused below.
    settings.releasePort(1234);
    EXPECT_TRUE(settings.reservePort(9000));
    EXPECT_FALSE(settings.reservePort(9001));
}

// The GUI thread and the plug-in thread reserve at the same time: no port may go to
// both, and the list must survive the contention.
TEST_F(ConsoleSettingsTest, ConcurrentReservationsGrantEachPortOnce)
{
    ConsoleSettings settings(&info);
    constexpr int Ports = 2000;
    // Atomic because both threads count their successes in it.
    std::atomic<int> granted{0};
    auto reserveAll = [&] {
        for (int port = 0; port < Ports; ++port) {
            if (settings.reservePort(quint16(port)))
                ++granted;
            if (port % 100 == 0)
                settings.setAutomaticV2424RackUpdate(port % 2 == 0);
        }
    };
    // QThread::create leaves ownership with the caller, hence the smart pointers.
    std::unique_ptr<QThread> first(QThread::create(reserveAll));
    std::unique_ptr<QThread> second(QThread::create(reserveAll));
    first->start();
    second->start();
    // The wait is limited to 20 seconds, so a deadlock shows up as a failure and not as a hang.
    ASSERT_TRUE(first->wait(20000));
    ASSERT_TRUE(second->wait(20000));

    // Both threads try all 2000 ports, which makes 4000 attempts, and exactly one of the two
    // attempts per port may succeed.
    EXPECT_EQ(granted.load(), Ports);
    // The total alone could hide one port granted twice and another lost. Asking again for each
    // port shows that none dropped out of the list.
    for (int port = 0; port < Ports; ++port)
        EXPECT_FALSE(settings.reservePort(quint16(port))) << port;
}

} // namespace
