/*
 * Checks the meter preferences, which keep the update interval themselves and the four other
 * values in session data they refer to weakly. Writes are clamped first and then compared, so a
 * signal goes out just for a real change. Without session data, writes of those four are dropped
 * and reads return fixed fallbacks. Attaching other data announces the four values, so a test that
 * wants to see its own changes alone creates its log after setData().
 */
#include "core/console/MeterPreferences.h"

#include "tests/support/FakeSessionData.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Kestrune::Core::IMeterPreferences;
using Kestrune::Core::MeterPreferences;

namespace {

// Every change signal in the order it was emitted, as (signal name, value).
class SignalLog : public QObject
{
public:
    // The five signals go into one list, so a test can compare their order across signals as well
    // as their values.
    explicit SignalLog(IMeterPreferences& preferences)
    {
        connect(&preferences, &IMeterPreferences::updateIntervalChanged, this, [this](float v) { add("interval", v); });
        connect(&preferences, &IMeterPreferences::attackChanged, this, [this](float v) { add("attack", v); });
        connect(&preferences, &IMeterPreferences::releaseChanged, this, [this](float v) { add("release", v); });
        connect(&preferences, &IMeterPreferences::peakHoldChanged, this, [this](float v) { add("peakHold", v); });
        connect(&preferences, &IMeterPreferences::oversTimeoutChanged, this, [this](float v) { add("overs", v); });
    }

    std::vector<std::pair<std::string, float>> entries;

private:
    void add(const char* name, float value) { entries.emplace_back(name, value); }
};

using Log = std::vector<std::pair<std::string, float>>;

class MeterPreferencesTest : public ::testing::Test
{
protected:
    MeterPreferences preferences;
    // The test holds the owning reference. Resetting it ends the session data as far as the
    // preferences are concerned.
    std::shared_ptr<FakeSessionData> record = std::make_shared<FakeSessionData>();
};

TEST_F(MeterPreferencesTest, SessionValuesAreClampedStoredAndAnnouncedOnChangeOnly)
{
    preferences.setData(record);
    SignalLog log(preferences);

    preferences.setAttack(0.5f);
    // Both calls clamp 0.5 to 0.1, so the second finds the value already stored and stays silent.
    preferences.setAttack(0.5f);
    preferences.setRelease(0.01f);
    preferences.setPeakHold(11.0f);
    // Clamps to 0, which the record already holds, so there is no entry for it in the log.
    preferences.setOversTimeout(-1.0f);
    preferences.setOversTimeout(30.0f);

    EXPECT_EQ(log.entries, (Log{{"attack", 0.1f}, {"release", 0.1f}, {"peakHold", 10.0f}, {"overs", 30.0f}}));
    EXPECT_FLOAT_EQ(record->attackValue, 0.1f);
    EXPECT_FLOAT_EQ(record->releaseValue, 0.1f);
    EXPECT_FLOAT_EQ(record->peakHoldValue, 10.0f);
    EXPECT_FLOAT_EQ(record->oversTimeoutValue, 30.0f);
    // Six calls lead to four writes. The two that changed nothing did not touch the record either.
    EXPECT_EQ(record->writes, 4);
    EXPECT_FLOAT_EQ(preferences.attack(), 0.1f);
}

TEST_F(MeterPreferencesTest, WithoutSessionDataWritesAreDroppedAndReadsFallBack)
{
    SignalLog log(preferences);
    // The value is within range, so its absence from the reads below is due to the missing session
    // data and not to clamping.
    preferences.setAttack(0.05f);
    preferences.setRelease(1.0f);
    preferences.setPeakHold(5.0f);
    preferences.setOversTimeout(5.0f);

    EXPECT_TRUE(log.entries.empty());
    EXPECT_FLOAT_EQ(preferences.attack(), 0.01f);
    EXPECT_FLOAT_EQ(preferences.release(), 0.6f);
    EXPECT_FLOAT_EQ(preferences.peakHold(), 2.0f);
    EXPECT_FLOAT_EQ(preferences.oversTimeout(), 0.0f);
}

TEST_F(MeterPreferencesTest, ExpiredSessionDataCountsAsNone)
{
    preferences.setData(record);
    // Changes the record behind the preferences' back. The next read returns 2.5, so no copy of
    // the value is kept.
    record->releaseValue = 2.5f;
    EXPECT_FLOAT_EQ(preferences.release(), 2.5f);
    record.reset();

    SignalLog log(preferences);
    preferences.setRelease(1.0f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FLOAT_EQ(preferences.release(), 0.6f);
}

TEST_F(MeterPreferencesTest, UpdateIntervalIsKeptHereAndClamped)
{
    SignalLog log(preferences);
    EXPECT_FLOAT_EQ(preferences.updateInterval(), 0.05f);
    // Works without session data, unlike the other settings. The request for 0 stores 0.001, the
    // repeat is silent, and 1 stores 0.1.
    preferences.setUpdateInterval(0.0f);
    preferences.setUpdateInterval(0.0f);
    preferences.setUpdateInterval(1.0f);
    EXPECT_EQ(log.entries, (Log{{"interval", 0.001f}, {"interval", 0.1f}}));
    EXPECT_FLOAT_EQ(preferences.updateInterval(), 0.1f);
}

TEST_F(MeterPreferencesTest, NotANumberClampsToTheMinimum)
{
    preferences.setData(record);
    // Comparisons with NaN are false, so a clamp that asks just "below the minimum?" and "above
    // the maximum?" would let it through. The minimum is expected instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    preferences.setAttack(nan);
    preferences.setUpdateInterval(nan);
    EXPECT_FLOAT_EQ(preferences.attack(), 0.002f);
    EXPECT_FLOAT_EQ(preferences.updateInterval(), 0.001f);
}

TEST_F(MeterPreferencesTest, DefaultsAreWrittenInOrder)
{
    // The values differ from the defaults, and so does the interval set below. Each of the five is
    // therefore a real change and must appear in the log.
    record->attackValue = 0.05f;
    record->releaseValue = 1.0f;
    record->peakHoldValue = 4.0f;
    record->oversTimeoutValue = 10.0f;
    preferences.setData(record);
    preferences.setUpdateInterval(0.02f);

    SignalLog log(preferences);
    preferences.setDefaults();
    EXPECT_EQ(log.entries,
              (Log{{"interval", 0.05f}, {"attack", 0.01f}, {"release", 0.6f}, {"peakHold", 2.0f}, {"overs", 0.0f}}));
}

TEST_F(MeterPreferencesTest, NewSessionDataAnnouncesTheFourSessionValues)
{
    record->attackValue = 0.02f;
    record->releaseValue = 1.5f;
    record->peakHoldValue = 3.0f;
    record->oversTimeoutValue = 7.0f;
    // Created before the data is attached, because the announcements made by setData() are what is
    // tested. The interval is missing from them, as it does not belong to the session.
    SignalLog log(preferences);

    preferences.setData(record);
    EXPECT_EQ(log.entries, (Log{{"attack", 0.02f}, {"release", 1.5f}, {"peakHold", 3.0f}, {"overs", 7.0f}}));

    log.entries.clear();
    // Attaching the same record again is recognised and announces nothing.
    preferences.setData(record);
    EXPECT_TRUE(log.entries.empty());

    auto other = std::make_shared<FakeSessionData>();
    preferences.setData(other);
    EXPECT_EQ(log.entries, (Log{{"attack", 0.01f}, {"release", 0.6f}, {"peakHold", 2.0f}, {"overs", 0.0f}}));

    log.entries.clear();
    // An empty reference detaches the data, and the fallbacks are announced. They equal the values
    // announced just before, so it is the change of record that triggers the signals and not a
    // difference in the numbers.
    preferences.setData(std::weak_ptr<Kestrune::Core::ISessionData>());
    EXPECT_EQ(log.entries, (Log{{"attack", 0.01f}, {"release", 0.6f}, {"peakHold", 2.0f}, {"overs", 0.0f}}));
}

} // namespace
