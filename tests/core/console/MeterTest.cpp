/*
 * Pins down when three kinds of meter emit meterStateChanged. One helper turns a QSignalSpy into
 * (value, peak) pairs, the other feeds the same reading repeatedly and returns which repetitions
 * emitted. A plain meter announces changes at once and thins out repeats, a linear one does the
 * same after mapping its input, and a desktop one ignores readings and reacts to resets.
 */
#include "core/console/DesktopMeter.h"
#include "core/console/LinearMeter.h"
#include "core/console/Meter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using Kestrune::Core::DesktopMeter;
using KestruneCore::IMeter;
using KestruneCore::LinearMeter;
using KestruneCore::Meter;

namespace {

// Widens the quint8 arguments to int, because a failed comparison would otherwise print them as
// characters.
std::vector<std::pair<int, int>> emitted(const QSignalSpy& spy)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& args : spy)
        out.emplace_back(args.at(0).value<quint8>(), args.at(1).value<quint8>());
    return out;
}

// Positions are 1-based and cover only this call's readings, while the repeat count kept in the
// meter carries over from earlier ones. The spy records synchronously, so comparing its count
// around one setter call tells whether that call emitted.
std::vector<int> emittingReadings(IMeter& meter, int readings, quint8 value, quint8 peak)
{
    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    std::vector<int> positions;
    for (int i = 1; i <= readings; ++i) {
        const int before = spy.count();
        meter.setValueAndPeak(value, peak);
        if (spy.count() != before)
            positions.push_back(i);
    }
    return positions;
}

} // namespace

TEST(Meter, SteadyReadingIsAnnouncedOnceInElevenReadings)
{
    Meter meter(7);
    // Reading 1 differs from the fresh 0/0, readings 2 to 11 are ten swallowed repeats, and 12 is
    // the eleventh repeat and is announced; the count then starts over and leads to 23.
    EXPECT_EQ(emittingReadings(meter, 25, 180, 200), (std::vector<int>{1, 12, 23}));
    EXPECT_EQ(meter.value(), 180);
    EXPECT_EQ(meter.peak(), 200);
    EXPECT_EQ(meter.peakAndValue(), 200 << 8 | 180);
}

TEST(Meter, ReadingEqualToTheFreshStateStartsCountingRepeats)
{
    Meter meter(1);
    // No reading differs from the fresh state, so the first one already counts as a repeat and the
    // eleventh is announced.
    EXPECT_EQ(emittingReadings(meter, 12, 0, 0), (std::vector<int>{11}));
}

TEST(Meter, ChangedReadingIsAnnouncedAtOnceAndRestartsTheCount)
{
    Meter meter(1);
    meter.setValueAndPeak(10, 20);
    for (int i = 0; i < 5; ++i)
        meter.setValueAndPeak(10, 20);
    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    meter.setValueAndPeak(10, 21);
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{10, 21}}));
    // If the five earlier repeats still counted, the sixth reading would emit instead of the
    // eleventh.
    EXPECT_EQ(emittingReadings(meter, 11, 10, 21), (std::vector<int>{11}));
}

TEST(Meter, SingleSettersEmitOnlyOnChangeAndLeaveTheRepeatCountAlone)
{
    Meter meter(1);
    meter.setValueAndPeak(50, 60);
    for (int i = 0; i < 4; ++i)
        meter.setValueAndPeak(50, 60);

    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    meter.setValue(50);
    meter.setPeak(60);
    EXPECT_EQ(spy.count(), 0);
    meter.setValue(51);
    meter.setPeak(61);
    meter.setValue(50);
    meter.setPeak(60);
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{51, 60}, {51, 61}, {50, 61}, {50, 60}}));

    // Four repeats were counted before; six more are swallowed, the seventh is announced.
    EXPECT_EQ(emittingReadings(meter, 7, 50, 60), (std::vector<int>{7}));
}

TEST(Meter, ValueAndPeakFromOneInteger)
{
    Meter meter(1);
    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    // The low byte gives the value 0x10 and the next byte the peak 0x7F; the extra bit 16 is
    // dropped.
    meter.setValueAndPeakFrom(0x7F10 | 0x10000);
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{0x10, 0x7F}}));
}

TEST(Meter, ResetGoesToTheDefault)
{
    Meter meter(1);
    meter.setValueAndPeak(90, 100);
    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    meter.reset();
    meter.resetToNewDefaultValue(40);
    meter.setValueAndPeak(90, 100);
    // This reset goes back to 40 and not to 0, since a new default outlives later readings.
    meter.reset();
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{0, 0}, {40, 40}, {90, 100}, {40, 40}}));
}

TEST(LinearMeter, ReadingsAreMappedIntoTheMeterCodeRange)
{
    LinearMeter meter(3);
    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    meter.setValueAndPeak(0, 255);
    meter.setValueAndPeak(128, 128);
    meter.setValueAndPeak(1, 2);
    // Inputs 0, 1 and 2 land on 135, 128 lands on 195 and 255 stays 255, so small inputs can
    // become indistinguishable.
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{135, 255}, {195, 195}, {135, 135}}));
    EXPECT_EQ(meter.value(), 135);
}

TEST(LinearMeter, RepeatsAreCountedOnTheMappedReadingAndResetMapsTheDefault)
{
    LinearMeter meter(3);
    meter.setValueAndPeak(1, 1);
    // 0 and 1 both map to 135: the second reading is a repeat.
    EXPECT_EQ(emittingReadings(meter, 10, 0, 0), std::vector<int>{});

    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    meter.resetToNewDefaultValue(255);
    // The meter already stands at the mapped default of 255, so this reset emits nothing.
    meter.reset();
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{255, 255}}));
}

TEST(DesktopMeter, ReadingsChangeNothingAndResetsAnnounceTheLevel)
{
    DesktopMeter meter(9);
    QSignalSpy spy(&meter, &IMeter::meterStateChanged);
    meter.setValueAndPeak(10, 20);
    meter.setValue(30);
    meter.setPeak(40);
    meter.setValueAndPeakFrom(0x1234);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(meter.value(), 0);

    meter.resetToNewDefaultValue(50);
    EXPECT_EQ(meter.value(), 50);
    EXPECT_EQ(meter.peak(), 50);
    EXPECT_EQ(meter.peakAndValue(), 50 << 8 | 50);
    meter.reset();
    meter.reset();
    // Three resets give three signals although the level stays at 50; no change is needed here,
    // unlike with the linear meter above.
    EXPECT_EQ(emitted(spy), (std::vector<std::pair<int, int>>{{50, 50}, {50, 50}, {50, 50}}));
    EXPECT_EQ(meter.id(), 9u);
}
