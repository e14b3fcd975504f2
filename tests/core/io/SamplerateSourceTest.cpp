/*
 * Checks how a SamplerateSource passes a session record's sample rate on to its listeners. The
 * source refers to the record without keeping it alive, reads and writes the rate through it, and
 * answers 96 kHz when there is none. Binding announces the current rate each time, while a change
 * is written and announced only if it differs from the stored rate.
 */
#include "core/io/SamplerateSource.h"

#include "tests/support/FakeSessionData.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::ISamplerateSource;
using Kestrune::Core::SampleRate;
using Kestrune::Core::SamplerateSource;

namespace {

// QSignalSpy stores arguments as QVariant, so the rate has to be taken out with its exact type.
SampleRate spiedRate(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<SampleRate>();
}

TEST(SamplerateSourceTest, UnboundSourceReportsFallbackAndIgnoresChanges)
{
    SamplerateSource source;
    QSignalSpy spy(&source, &ISamplerateSource::sampleRateChanged);

    EXPECT_EQ(source.sampleRate(), SampleRate::SampleRate96kHz);
    source.setSampleRate(SampleRate::SampleRate48kHz);

    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(source.sampleRate(), SampleRate::SampleRate96kHz);
}

TEST(SamplerateSourceTest, EveryBindingAnnouncesTheRecordRate)
{
    SamplerateSource source;
    auto record = std::make_shared<FakeSessionData>();
    record->sampleRateValue = SampleRate::SampleRate48kHz;
    QSignalSpy spy(&source, &ISamplerateSource::sampleRateChanged);

    source.setData(record);
    // Binding the same record again is not filtered out: two calls give two signals, and neither
    // writes to the record.
    source.setData(record);

    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spiedRate(spy, 0), SampleRate::SampleRate48kHz);
    EXPECT_EQ(spiedRate(spy, 1), SampleRate::SampleRate48kHz);
    EXPECT_EQ(record->sampleRateWrites, 0);
}

TEST(SamplerateSourceTest, ChangeIsStoredInTheRecordAndAnnouncedOnce)
{
    SamplerateSource source;
    auto record = std::make_shared<FakeSessionData>();
    source.setData(record);
    QSignalSpy spy(&source, &ISamplerateSource::sampleRateChanged);

    // A fresh record is expected to hold 96 kHz already, so this call neither writes nor signals.
    // Of the three calls only the first one with 48 kHz counts.
    source.setSampleRate(SampleRate::SampleRate96kHz);
    EXPECT_EQ(spy.count(), 0);

    source.setSampleRate(SampleRate::SampleRate48kHz);
    source.setSampleRate(SampleRate::SampleRate48kHz);

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spiedRate(spy, 0), SampleRate::SampleRate48kHz);
    EXPECT_EQ(record->sampleRateValue, SampleRate::SampleRate48kHz);
    EXPECT_EQ(record->sampleRateWrites, 1);
    EXPECT_EQ(source.sampleRate(), SampleRate::SampleRate48kHz);
}

TEST(SamplerateSourceTest, ExpiredRecordFallsBackAndBindingNothingStillAnnounces)
{
    SamplerateSource source;
    auto record = std::make_shared<FakeSessionData>();
    record->sampleRateValue = SampleRate::SampleRate48kHz;
    source.setData(record);
    // This drops the last owner, so the source must notice the expiry by itself. The spy is
    // created afterwards to leave out the signal from the binding.
    record.reset();
    QSignalSpy spy(&source, &ISamplerateSource::sampleRateChanged);

    EXPECT_EQ(source.sampleRate(), SampleRate::SampleRate96kHz);
    source.setSampleRate(SampleRate::SampleRate48kHz);
    EXPECT_EQ(spy.count(), 0);

    // Even an empty binding announces a rate, the 96 kHz fallback, so listeners do not keep
    // showing the old record's 48 kHz.
    source.setData({});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spiedRate(spy, 0), SampleRate::SampleRate96kHz);
}

} // namespace
