// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/loading/InputDataLoader.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeInputRecord.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using KestruneCore::InputPolarity;

namespace {

// Every test starts with an input that is already bound, changes its snapshot record through
// store() and recalls it, so what it sees is a recall and not a first bind.
class InputDataLoaderTest : public StripBlockLoaderFixture
{
protected:
    // The record is looked up after the load, since the load is what makes it.
    InputDataLoaderTest()
    {
        input = channel->input();
        loader.loadDataTo(input, recall());
        record = records->record(input, Snapshot);
    }

    // Stored values that differ from every live one.
    void store()
    {
        // Taken from the live trim, so it differs from it wherever the trim stands: a live 0 gives
        // a stored 6.
        record->trimValue().store(input->trimProperty.value() + 6.0f);
        record->polarityValue().store(InputPolarity::BothReversed);
        // A switch has only two states, so the negated live value is the one that differs.
        record->gainTrackingEnabledValue().store(!input->gainTrackingEnabledProperty.value());
        record->delayEnabledValue().store(!input->delayEnabledProperty.value());
        record->delayValue().store(0.25f);
        record->widthValue().store(-0.5f);
        record->balanceValue().store(0.5f);
    }

    std::shared_ptr<FakeRepository<KestruneCore::IInput, KestruneCore::IInputData, FakeInputRecord>> records =
        std::make_shared<FakeRepository<KestruneCore::IInput, KestruneCore::IInputData, FakeInputRecord>>();
    Kestrune::Core::InputDataLoader loader{records, scopes, crossfades};
    KestruneCore::IInput* input = nullptr;
    std::shared_ptr<FakeInputRecord> record;
};

TEST_F(InputDataLoaderTest, RecallsInTableOrderAndNeverTheGainTracking)
{
    // The scope manager refuses gain tracking on every recall.
    scopes->answers["inputGainTracking"] = false;
    store();
    // The stored value is the opposite of this one, so a recall that let gain tracking through
    // would show in both checks below.
    const bool liveTracking = input->gainTrackingEnabledProperty.value();
    SignalLog emitted(input);
    loader.loadDataTo(input, recall());

    QStringList seen;
    for (const auto& name : emitted.names) {
        // A signal may come more than once, so only its first appearance counts for the order.
        // Gain tracking is left out here and judged by its value instead.
        if (name != "gainTrackingEnabledChanged" && name.endsWith("Changed") && !seen.contains(name))
            seen << name;
    }
    EXPECT_EQ(seen, (QStringList{"trimChanged", "polarityChanged", "delayEnabledChanged", "delayChanged",
                                 "widthChanged", "balanceChanged"}));
    EXPECT_EQ(input->gainTrackingEnabledProperty.value(), liveTracking);
    EXPECT_EQ(record->gainTrackingEnabled(), liveTracking);
    EXPECT_EQ(input->polarityProperty.value(), InputPolarity::BothReversed);
}

TEST_F(InputDataLoaderTest, EachScopeKeepsItsPairAndWritesItBack)
{
    // One refused scope and the pairs of values that must then stay as they are. For inputDelay,
    // the delay and its switch keep 0 and false, while the trim moves to 6 and the width to -0.5.
    struct Case
    {
        const char* scope;
        bool trimKept, delayKept, widthKept;
    };
    const Case cases[] = {
        {"inputTrim", true, false, false},
        {"inputDelay", false, true, false},
        {"inputBalanceAndWidth", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        // The case before has left recalled values on the input. Everything goes back to a known
        // start, so that a value still at its start means kept.
        input->trimProperty.setValue(0.0f, false, ValueChangeReason::Direct);
        input->polarityProperty.setValue(InputPolarity::NotReversed, false, ValueChangeReason::Direct);
        input->delayEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
        input->delayProperty.setValue(0.0f, false, ValueChangeReason::Direct);
        input->widthProperty.setValue(0.0f, false, ValueChangeReason::Direct);
        input->balanceProperty.setValue(0.0f, false, ValueChangeReason::Direct);
        // Has to follow the reset, because several stored values are worked out from the live
        // ones.
        store();
        // Drops the refusal of the previous case, so exactly one scope is refused at a time.
        scopes->answers.clear();
        scopes->answers[c.scope] = false;
        scopes->calls.clear();

        loader.loadDataTo(input, recall());

        // Checks both ways: a kept trim must still be 0, and one that was not kept must have left
        // 0.
        EXPECT_EQ(input->trimProperty.value() == 0.0f, c.trimKept);
        EXPECT_EQ(input->polarityProperty.value() == InputPolarity::NotReversed, c.trimKept);
        EXPECT_EQ(input->delayEnabledProperty.value() == false, c.delayKept);
        EXPECT_EQ(input->delayProperty.value() == 0.0f, c.delayKept);
        EXPECT_EQ(input->widthProperty.value() == 0.0f, c.widthKept);
        EXPECT_EQ(input->balanceProperty.value() == 0.0f, c.widthKept);
        // Record and stage agree afterwards.
        EXPECT_EQ(record->trim(), input->trimProperty.value());
        EXPECT_EQ(record->polarity(), input->polarityProperty.value());
        EXPECT_EQ(record->delay(), input->delayProperty.value());
        EXPECT_EQ(record->balance(), input->balanceProperty.value());
        // The stage's own predicate once, then one per value.
        EXPECT_EQ(scopes->calls.size(), 8);
    }
}

} // namespace
