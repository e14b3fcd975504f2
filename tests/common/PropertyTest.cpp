/*
 * Checks how Property limits a write, stores it and tells its observers, whether the limit is a
 * Limits range, absent, a callable, or left to setters and getters of the owner. A write that
 * changes nothing is silent unless forced, and a recall is dropped while loading is disabled.
 * Owner and RecordingObserver append to one shared log, so the order of its entries is the order
 * of notification. The tests clear the log between steps so that a count covers only the writes
 * made since.
 */
#include "common/FunctionWrapperObserver.h"
#include "common/Limits.h"
#include "common/Property.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using Kestrune::Common::CustomLimits;
using Kestrune::Common::FunctionWrapperObserver;
using Kestrune::Common::IValueChangeObserver;
using Kestrune::Common::NoLimits;
using Kestrune::Common::OnlyCustomSetGet;
using Kestrune::Common::Property;
using Kestrune::Common::ValueChangeReason;
namespace Limits = Kestrune::Core::Limits;

namespace {

// One notification as an observer saw it; delta is NaN for the plain form.
struct Event
{
    std::string who;
    float value;
    float delta;
    // Meaningful only in entries made by RecordingObserver. The owner's members are not given a
    // reason and fill in Direct, so tests check reasons on log[1], not on log[0].
    ValueChangeReason reason;
};

using EventLog = std::vector<Event>;

// Appended after the owner's observer; keeps the reason, which the owner drops.
class RecordingObserver : public IValueChangeObserver<float>
{
public:
    RecordingObserver(EventLog& log, std::string who)
        : m_log(log)
        , m_who(std::move(who))
    {
    }
    void valueChanged(const float& value, ValueChangeReason reason) override
    {
        // Zero could not mark the plain form, since a forced write of an unchanged value reports a
        // true delta of 0. NaN is not equal to itself, so tests look for it with std::isnan.
        m_log.push_back({m_who, value, std::numeric_limits<float>::quiet_NaN(), reason});
    }
    void valueChanged(const float& value, const float& delta, ValueChangeReason reason) override
    {
        m_log.push_back({m_who, value, delta, reason});
    }

private:
    // Held by reference, so the log must outlive the property this observer is handed to.
    EventLog& m_log;
    std::string m_who;
};

// A model object in miniature: its "signals" record into the shared log.
class Owner
{
public:
    explicit Owner(EventLog& log)
        : m_log(log)
    {
    }

    void gainChanged(float gain, float delta) { m_log.push_back({"owner", gain, delta, ValueChangeReason::Direct}); }
    void levelChanged(float level)
    {
        m_log.push_back({"owner", level, std::numeric_limits<float>::quiet_NaN(), ValueChangeReason::Direct});
    }
    // The zeros stand for "no value received": a property set to 4 still logs 0 here, which shows
    // that the member was called without arguments.
    void somethingChanged() { m_log.push_back({"owner", 0, 0, ValueChangeReason::Direct}); }

    // Owner-kept value for the custom set/get properties.
    float stored = 0.0f;
    int setterCalls = 0;
    // When false, the setter refuses: it stores nothing and reports no change.
    bool setterReportsChange = true;
    // The returned bool decides whether an unforced write is announced. The value is stored
    // without clamping, and writing the stored value again returns false.
    bool levelPropertySetter(const float& value)
    {
        // Counted before the refusal, so refused calls count as well.
        ++setterCalls;
        if (!setterReportsChange)
            return false;
        const bool changed = stored != value;
        stored = value;
        return changed;
    }
    float levelPropertyGetter() const { return stored; }

    // Owner-clamped gain: -150..10, returns the applied change.
    float gainPropertySetter(const float& gain)
    {
        ++setterCalls;
        // The old value is needed because the result is what was applied, not what was asked for:
        // from 0, a write of 25 stores 10 and returns 10, and a following write of 30 returns 0.
        const float old = stored;
        stored = std::max(-150.0f, std::min(10.0f, gain));
        return stored - old;
    }
    // Turns a relative move into an absolute write, so it shares the clamp and the call count:
    // with 10 stored, a delta of -5 stores 5 and returns -5.
    float gainPropertyGangDeltaSetter(const float& delta) { return gainPropertySetter(stored + delta); }
    float gainPropertyGetter() const { return stored; }

private:
    EventLog& m_log;
};

using BandGain = Property<float, Limits::EqualiserBand::Gain, true>;

class PropertyTest : public ::testing::Test
{
protected:
    // Must be declared before owner, which binds a reference to it while being constructed. The
    // log also has to be destroyed last.
    EventLog log;
    Owner owner{log};
};

TEST_F(PropertyTest, DeltaPropertyClampsNotifiesChangesOnlyAndOwnerFirst)
{
    BandGain gain(&owner, &Owner::gainChanged, Limits::EqualiserBand::Gain::Default);
    gain.addObserver(std::make_unique<RecordingObserver>(log, "mapping"));

    // 25 is clamped to 18, and from a default of 0 the reported delta is 18: observers learn the
    // applied change, not the requested one.
    gain.internalSetValue(25.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "owner");
    EXPECT_EQ(log[1].who, "mapping");
    for (const Event& e : log) {
        EXPECT_FLOAT_EQ(e.value, 18.0f);
        EXPECT_FLOAT_EQ(e.delta, 18.0f);
    }
    EXPECT_EQ(log[1].reason, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(gain.value(), 18.0f);

    log.clear();
    // The comparison comes after the clamp: 25 becomes 18 again, which is already stored, so
    // nobody is told.
    gain.internalSetValue(25.0f, false, ValueChangeReason::Direct);
    EXPECT_TRUE(log.empty());

    // NaN becomes the lower bound -18, a move of -36 from the stored 18.
    gain.internalSetValue(std::numeric_limits<float>::quiet_NaN(), false, ValueChangeReason::Copy);
    EXPECT_FLOAT_EQ(gain.value(), -18.0f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(log[1].delta, -36.0f);
    EXPECT_EQ(log[1].reason, ValueChangeReason::Copy);

    log.clear();
    // The force flag announces a value that is already stored; the delta is then 0.
    gain.setValue(-18.0f, true, ValueChangeReason::Defaults);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "owner");
    EXPECT_FLOAT_EQ(log[0].delta, 0.0f);
    EXPECT_FLOAT_EQ(log[1].delta, 0.0f);
    EXPECT_EQ(log[1].reason, ValueChangeReason::Defaults);
}

TEST_F(PropertyTest, ObserversSeeTheStoredValue)
{
    BandGain gain(&owner, &Owner::gainChanged, 0.0f);
    float seen = 0.0f;
    // Reads the property from inside the callback, so the value has to be stored before observers
    // are called; otherwise seen would stay at 0.
    gain.addObserver(std::make_unique<FunctionWrapperObserver<float>>([&](const float&) { seen = gain.value(); }));
    gain.internalSetValue(6.0f, false, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(seen, 6.0f);
}

TEST_F(PropertyTest, PlainPropertyNotifiesValueAndReason)
{
    Property<float, Limits::Pan::LrmSendGain, false> send(&owner, &Owner::levelChanged, Limits::Pan::LrmSendGain::Default);
    send.addObserver(std::make_unique<RecordingObserver>(log, "mapping"));

    send.setValue(20.0f, false, ValueChangeReason::Gang);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(log[0].value, 10.0f);
    // Without the delta parameter, observers get the value and reason only, even though the value
    // moved from its default to 10.
    EXPECT_TRUE(std::isnan(log[1].delta));
    EXPECT_EQ(log[1].reason, ValueChangeReason::Gang);

    log.clear();
    send.setValue(10.0f, false, ValueChangeReason::Direct);
    EXPECT_TRUE(log.empty());
    send.setValue(10.0f, true, ValueChangeReason::Direct);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PropertyTest, LoadDisabledDropsOnlyRecalls)
{
    Property<float, NoLimits, false> level(&owner, &Owner::levelChanged, 0.0f);
    level.setLoadEnabled(false);

    // Even the force flag does not carry a recall past disabled loading, and the dropped write is
    // not announced either.
    level.setValue(3.0f, true, ValueChangeReason::DataLoad);
    EXPECT_FLOAT_EQ(level.value(), 0.0f);
    EXPECT_TRUE(log.empty());

    // Each of these four reasons adds 1, so ending at 4 with four log entries shows that none of
    // them was dropped.
    for (auto reason : {ValueChangeReason::Direct, ValueChangeReason::Copy, ValueChangeReason::Gang,
                        ValueChangeReason::Defaults}) {
        level.setValue(level.value() + 1.0f, false, reason);
    }
    EXPECT_FLOAT_EQ(level.value(), 4.0f);
    EXPECT_EQ(log.size(), 4u);

    level.setLoadEnabled(true);
    level.setValue(7.0f, false, ValueChangeReason::DataLoad);
    EXPECT_FLOAT_EQ(level.value(), 7.0f);
}

TEST_F(PropertyTest, NoLimitsKeepsAnyValue)
{
    Property<float, NoLimits, false> level(&owner, &Owner::levelChanged, 0.0f);
    level.setValue(1e9f, false, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(level.value(), 1e9f);
}

TEST_F(PropertyTest, CustomLimitFollowsTheOwnersState)
{
    // The callable captures this by reference and is asked again on each write, so the limit can
    // move at run time: 8 is cut to 5 under the first ceiling and kept whole under 9.
    float ceiling = 5.0f;
    Property<float, CustomLimits, false> q(&owner, &Owner::levelChanged, 1.0f,
                                           [&](const float& v) { return std::min(v, ceiling); });
    q.setValue(8.0f, false, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(q.value(), 5.0f);
    ceiling = 9.0f;
    q.setValue(8.0f, false, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(q.value(), 8.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PropertyTest, CustomSetGetCallsSetterOnDefaultsAndForcedLoadsEvenWhenEqual)
{
    Property<float, OnlyCustomSetGet, false> level(&owner, &Owner::levelChanged, &Owner::levelPropertySetter,
                                                   &Owner::levelPropertyGetter);
    // Set behind the property's back. The next write of 2 counts as equal, so the comparison has
    // to use the owner's getter rather than a value kept by the property.
    owner.stored = 2.0f;

    // An equal value with any other reason never reaches the owner.
    level.setValue(2.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(owner.setterCalls, 0);
    EXPECT_TRUE(log.empty());

    // A reset to the default reaches the setter although 2 is already stored. The setter finds no
    // change and returns false, so nothing is announced.
    level.setValue(2.0f, false, ValueChangeReason::Defaults);
    EXPECT_EQ(owner.setterCalls, 1);
    EXPECT_TRUE(log.empty());

    // Force announces the value even though the setter again returns false.
    level.setValue(2.0f, true, ValueChangeReason::Defaults);
    EXPECT_EQ(owner.setterCalls, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].value, 2.0f);

    // A forced load reaches the owner too: an owner that holds a recall's values back
    // answers the value it shows, which may equal the loaded one while another is held.
    // A forced write of any other reason does not.
    log.clear();
    level.setValue(2.0f, true, ValueChangeReason::Direct);
    EXPECT_EQ(owner.setterCalls, 2);
    level.setValue(2.0f, false, ValueChangeReason::DataLoad);
    EXPECT_EQ(owner.setterCalls, 2);
    level.setValue(2.0f, true, ValueChangeReason::DataLoad);
    EXPECT_EQ(owner.setterCalls, 3);
    // One entry comes from the forced Direct write, which was announced without calling the
    // setter, and one from the forced load. The unforced load between them left none.
    EXPECT_EQ(log.size(), 2u);

    // The owner's verdict counts, not the comparison.
    log.clear();
    owner.setterReportsChange = false;
    // 4 differs from the stored 2, so the setter is called, but its refusal keeps observers quiet.
    // The stored value stays 2, which is why the same write below still counts as a change.
    level.setValue(4.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(owner.setterCalls, 4);
    EXPECT_TRUE(log.empty());

    owner.setterReportsChange = true;
    level.setValue(4.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].value, 4.0f);
    EXPECT_FLOAT_EQ(level.value(), 4.0f);
}

TEST_F(PropertyTest, CustomSetGetWithDeltaReportsReadBackChange)
{
    Property<float, OnlyCustomSetGet, true> level(&owner, &Owner::gainChanged, &Owner::levelPropertySetter,
                                                  &Owner::levelPropertyGetter);
    owner.stored = 1.0f;
    // levelPropertySetter returns only a bool, so the delta has to come from the getter's values
    // before and after the write: 4 - 1 = 3.
    level.setValue(4.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].value, 4.0f);
    EXPECT_FLOAT_EQ(log[0].delta, 3.0f);
}

class LimitedGainTest : public PropertyTest
{
protected:
    // The base fixture is built first and destroyed last, so owner exists when its address is
    // taken here and outlives the property. The value itself lives in owner.stored, hence no
    // initial value is passed.
    Property<float, KestruneCore::ChannelGainLimits, true> gain{&owner, &Owner::gainChanged,
                                                                &Owner::gainPropertySetter,
                                                                &Owner::gainPropertyGangDeltaSetter,
                                                                &Owner::gainPropertyGetter};
};

TEST_F(LimitedGainTest, EveryWriteEndsACrossfade)
{
    EXPECT_FALSE(gain.crossfadeRunning().load());
    EXPECT_TRUE(gain.loadEnabled());

    for (auto reason : {ValueChangeReason::Direct, ValueChangeReason::Gang, ValueChangeReason::DataLoad}) {
        // The flag is raised by hand; no real crossfade runs. The write below repeats the stored
        // value, so the flag must fall even when the write changes nothing.
        gain.crossfadeRunning().store(true);
        gain.setValue(owner.stored, false, reason);
        EXPECT_FALSE(gain.crossfadeRunning().load());
    }
    // Also a recall dropped because loading is off.
    gain.setLoadEnabled(false);
    gain.crossfadeRunning().store(true);
    gain.setValue(3.0f, false, ValueChangeReason::DataLoad);
    EXPECT_FALSE(gain.crossfadeRunning().load());
}

TEST_F(LimitedGainTest, NotifiesTheAppliedDelta)
{
    owner.stored = 0.0f;
    // The owner does the clamping here: 25 becomes 10, and the delta announced is the setter's
    // return value.
    gain.setValue(25.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].value, 10.0f);
    EXPECT_FLOAT_EQ(log[0].delta, 10.0f);

    // The owner clamps to the value it already has: delta 0, nothing to tell...
    log.clear();
    gain.setValue(30.0f, false, ValueChangeReason::Direct);
    EXPECT_TRUE(log.empty());
    // ...unless forced.
    gain.setValue(30.0f, true, ValueChangeReason::Direct);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].delta, 0.0f);

    log.clear();
    // This path goes to the owner's gang setter and tells no observer. From 10 a delta of -5
    // stores 5, and the applied change is handed back to the caller.
    EXPECT_FLOAT_EQ(gain.accessor().setByGangDelta(-5.0f), -5.0f);
    EXPECT_FLOAT_EQ(gain.value(), 5.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(LimitedGainTest, LoadDisabledDropsRecallsBeforeTheOwnerIsCalled)
{
    gain.setLoadEnabled(false);
    gain.setValue(-20.0f, true, ValueChangeReason::DataLoad);
    // The call count is what proves the early drop: an empty log alone would also fit an owner
    // that had been called and whose change was not announced.
    EXPECT_EQ(owner.setterCalls, 0);
    EXPECT_TRUE(log.empty());

    gain.setValue(-20.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(owner.setterCalls, 1);
    EXPECT_FLOAT_EQ(owner.stored, -20.0f);
    EXPECT_EQ(log.size(), 1u);
}

// The three shapes of owner member function behind a property.
TEST_F(PropertyTest, OwnerObserverShapes)
{
    // The three members take value and delta, value only, and nothing. The second sits behind a
    // property that reports deltas and simply does not receive them.
    Property<float, NoLimits, true> withDelta(&owner, &Owner::gainChanged, 0.0f);
    Property<float, NoLimits, true> valueOnDelta(&owner, &Owner::levelChanged, 0.0f);
    Property<float, NoLimits, false> nothing(&owner, &Owner::somethingChanged, 0.0f);

    withDelta.setValue(2.0f, false, ValueChangeReason::Direct);
    valueOnDelta.setValue(3.0f, false, ValueChangeReason::Direct);
    nothing.setValue(4.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FLOAT_EQ(log[0].delta, 2.0f);
    EXPECT_FLOAT_EQ(log[1].value, 3.0f);
    EXPECT_TRUE(std::isnan(log[1].delta));
    EXPECT_FLOAT_EQ(log[2].value, 0.0f);

    // A (value, delta) member has nothing to say to a plain notification.
    log.clear();
    withDelta.notifyObservers(2.0f, ValueChangeReason::Refresh);
    EXPECT_TRUE(log.empty());
    // A member that takes only a value does answer the plain form, so this call adds one entry
    // although nothing was written.
    valueOnDelta.notifyObservers(3.0f, ValueChangeReason::Refresh);
    EXPECT_EQ(log.size(), 1u);
}

TEST(FunctionWrapperObserverTest, CallsWithValueAndThrowsWhenEmpty)
{
    std::vector<int> seen;
    FunctionWrapperObserver<int> observer([&](const int& v) { seen.push_back(v); });
    observer.valueChanged(1, ValueChangeReason::Direct);
    // 5 is the delta. The wrapped function takes only a value, so the delta and the reason are
    // dropped and seen receives just the 2.
    observer.valueChanged(2, 5, ValueChangeReason::Gang);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // An empty function is accepted at construction; the failure appears only when a notification
    // calls it.
    FunctionWrapperObserver<int> empty{std::function<void(const int&)>()};
    EXPECT_THROW(empty.valueChanged(1, ValueChangeReason::Direct), std::bad_function_call);
}

TEST_F(PropertyTest, ObserverAddedDuringNotificationIsToldFromTheNextChange)
{
    Property<float, NoLimits, false> level(&owner, &Owner::levelChanged, 0.0f);
    int lateCalls = 0;
    // Adds eight observers while the notification is still under way. Growing the list must not
    // upset the walk over it, and the newcomers must not hear of the change that is being
    // announced.
    level.addObserver(std::make_unique<FunctionWrapperObserver<float>>([&](const float&) {
        for (int i = 0; i < 8; ++i)
            level.addObserver(std::make_unique<FunctionWrapperObserver<float>>([&](const float&) { ++lateCalls; }));
    }));
    level.setValue(1.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(lateCalls, 0);
    // The owner's own observer, the one that adds, and the eight added make ten. A second write
    // would add eight more, so the count holds for exactly one change.
    EXPECT_EQ(level.observers().size(), 10u);
}

} // namespace
