// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/loading/EffectDataLoader.h"
#include "tests/core/effects/EffectFixture.h"
#include "tests/support/FakeEffectRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/RecordingScopeManager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using KestruneCore::EffectType;

namespace {

// Runs EffectDataLoader against in-memory records, a recording scope manager and recording limits.
// Most tests load once so that the slot is bound, then shape the slot and its record and load
// again; only the second load is judged. The session record is the one under id 0, the recalled
// one is under Snapshot.
class EffectLoaderTest : public EffectFixture
{
protected:
    // Also written out as the 4 in the expected scope calls, such as "effect(4)", so the two
    // change together.
    static constexpr unsigned long long Snapshot = 4;
    using EffectRepository = FakeRepository<KestruneCore::IEffect, KestruneCore::IEffectData, FakeEffectRecord>;

    EffectLoaderTest()
    {
        // The constructor body runs after the member initialisers, so the slot is already made
        // when the limits are set. Through this pointer a test can change limits.grant later and
        // the slot's next question sees it.
        state.limits = &limits;
        // As the scope manager of the console answers.
        scopes->answers["delayTapTempoEnabled"] = false;
    }

    static Kestrune::Core::SnapshotLoadContext recall() { return Kestrune::Core::SnapshotLoadContext{Snapshot, false, true}; }

    // A record of the type, holding the parameters a fresh slot of that type has.
    void fillAs(FakeEffectRecord& record, EffectType type)
    {
        // A second slot supplies the defaults, so no figures are repeated here and the slot under
        // test keeps its type and values.
        KestruneCore::Effect* scratch = makeEffect(7);
        scratch->initEffect(type);
        // Stored past the setters: the tests look for names in writes after a load without
        // clearing it first, so this preparation must not show up there. Just the type and five
        // parameters are filled; a test that compares others has to store them itself.
        record.typeValue().store(type);
        record.dryWetMixValue().store(scratch->dryWetMix());
        record.decayValue().store(scratch->decay());
        record.preDelayValue().store(scratch->preDelay());
        record.feedbackValue().store(scratch->feedback());
        record.delayValue().store(scratch->delay());
    }

    RecordingConsoleLimits limits;
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    std::shared_ptr<EffectRepository> effectRecords = std::make_shared<EffectRepository>();
    // Takes the two pointers above when it is built, and members are initialised in the order they
    // are declared, so it has to stay below them.
    Kestrune::Core::EffectDataLoader loader{effectRecords, scopes, nullptr};
    KestruneCore::Effect* effect = makeEffect(0);
};

TEST_F(EffectLoaderTest, ARecallAsksTheSlotTheTapTempoAndTheSlotAgainAndStoresEveryRowInOrder)
{
    // This load binds the slot and makes both records, which are then fetched. Without it the load
    // under test would be a first bind, which treats the tap tempo differently.
    loader.loadDataTo(effect, recall());
    effect->initEffect(EffectType::Reverb_LargeHall);
    auto record = effectRecords->record(effect, Snapshot);
    auto session = effectRecords->record(effect, 0);
    // Values the session record does not hold yet, whatever the slot makes of them; the type
    // stays.
    record->typeValue().store(EffectType::Reverb_LargeHall);
    // Each value is 100 plus its place in this sequence, so a mixed-up field shows: lowFrequency
    // is the 17th and holds 117. Echoes holds plain 3, and places 18 and 19 go to the tap tempo
    // and the unit.
    record->spreadValue().store(101.0f);
    record->rampValue().store(102.0f);
    record->echoesValue().store(3);
    record->offsetValue().store(104.0f);
    record->widthValue().store(105.0f);
    record->modulationShapeValue().store(106.0f);
    record->leftModulationDepthValue().store(107.0f);
    record->leftModulationRateValue().store(108.0f);
    record->rightDelayValue().store(109.0f);
    record->leftDelayValue().store(110.0f);
    record->crossFrequencyValue().store(111.0f);
    record->highDriveValue().store(112.0f);
    record->highBoostValue().store(113.0f);
    record->midDriveValue().store(114.0f);
    record->midFrequencyValue().store(115.0f);
    record->lowDriveValue().store(116.0f);
    record->lowFrequencyValue().store(117.0f);
    // The opposite of the slot's switch, so that keeping the slot's value forces one write to the
    // recalled record.
    record->globalTapTempoEnabledValue().store(!effect->globalTapTempoEnabled());
    // Picks a unit the slot does not hold, whichever it has now; an equal one would leave "unit"
    // out of the expected writes.
    record->unitValue().store(effect->unit() == KestruneCore::DelayUnit() ? KestruneCore::DelayUnit(1)
                                                                           : KestruneCore::DelayUnit());
    record->feedbackValue().store(120.0f);
    record->delayValue().store(121.0f);
    record->dampingValue().store(122.0f);
    record->preDelayValue().store(123.0f);
    record->decayValue().store(124.0f);
    record->dryWetMixValue().store(125.0f);
    record->earlyReflectionsValue().store(126.0f);
    record->modulationDepthValue().store(127.0f);
    record->modulationRateValue().store(128.0f);
    record->lowPassFrequencyValue().store(129);
    record->highPassFrequencyValue().store(130);
    // The first load and the preparation have left entries of their own; from here the lists hold
    // just the second load.
    scopes->calls.clear();
    session->writes.clear();
    record->writes.clear();

    loader.loadDataTo(effect, recall());

    EXPECT_EQ(scopes->calls, (QStringList{"effect(4)", "delayTapTempoEnabled(4)", "effect(4)"}));
    // The session record takes the recalled parameters as stored, in row order; the tap
    // tempo switch stays the slot's, and the recalled record takes it.
    EXPECT_EQ(session->writes.join(QLatin1Char(' ')).toStdString(),
              QStringList({"spread", "ramp", "echoes", "offset", "width", "modulationShape", "leftModulationDepth",
                           "leftModulationRate", "rightDelay", "leftDelay", "crossFrequency", "highDrive", "highBoost",
                           "midDrive", "midFrequency", "lowDrive", "lowFrequency", "unit", "feedback", "delay", "damping",
                           "preDelay", "decay", "dryWetMix", "earlyReflections", "modulationDepth", "modulationRate",
                           "lowPassFrequency", "highPassFrequency"}).join(QLatin1Char(' ')).toStdString());
    // An exact match, so a single parameter written back to the recalled record fails the test.
    // The type is absent because slot and record already agree on it.
    EXPECT_EQ(record->writes.join(QLatin1Char(' ')).toStdString(), "globalTapTempoEnabled");
    EXPECT_EQ(record->globalTapTempoEnabled(), effect->globalTapTempoEnabled());
    EXPECT_EQ(session->highPassFrequency(), 130);
}

TEST_F(EffectLoaderTest, ARecallOfAnotherTypeKeepsTheRecalledParametersInBothRecords)
{
    // An enhancer answers 0 for the reverb's parameters until the type switches.
    loader.loadDataTo(effect, recall());
    effect->initEffect(EffectType::Enhancer);
    auto record = effectRecords->record(effect, Snapshot);
    fillAs(*record, EffectType::Reverb_LargeHall);
    const float dryWet = record->dryWetMix();
    const float decay = record->decay();
    // With a default of 0 the checks below could not tell a kept value from the enhancer's 0, so
    // the test stops here.
    ASSERT_NE(dryWet, 0.0f);
    // Made after initEffect, so the switch to the enhancer is not counted.
    QSignalSpy types(effect, &KestruneCore::IEffect::typeChanged);

    loader.loadDataTo(effect, recall());

    EXPECT_EQ(effect->type(), EffectType::Reverb_LargeHall);
    EXPECT_EQ(effect->dryWetMix(), dryWet);
    EXPECT_EQ(effect->decay(), decay);
    // The value alone would not show a parameter that was overwritten with 0 and then put back;
    // the list of writes does.
    EXPECT_FALSE(record->writes.contains("dryWetMix"));
    EXPECT_FALSE(record->writes.contains("decay"));
    EXPECT_EQ(record->dryWetMix(), dryWet);
    auto session = effectRecords->record(effect, 0);
    EXPECT_EQ(session->dryWetMix(), dryWet);
    EXPECT_EQ(session->decay(), decay);
    EXPECT_EQ(session->type(), EffectType::Reverb_LargeHall);
    EXPECT_GE(types.count(), 1);

    // The store side is free again: a live edit reaches both records.
    effect->setDecay(decay + 0.5f);
    // Compared with what the slot holds after the edit, not with decay + 0.5, so the check stands
    // even if the slot adjusts the value.
    EXPECT_EQ(record->decay(), effect->decay());
    EXPECT_EQ(session->decay(), effect->decay());
}

TEST_F(EffectLoaderTest, ASlotOutOfScopeKeepsEverythingAndTheRecordTakesItsValues)
{
    loader.loadDataTo(effect, recall());
    effect->initEffect(EffectType::Reverb_LargeHall);
    auto record = effectRecords->record(effect, Snapshot);
    fillAs(*record, EffectType::Chorus_Guitar);
    // One above the slot's decay, so the two can end equal only if the load writes the slot's
    // value into the record.
    record->decayValue().store(effect->decay() + 1.0f);
    // Refusing this question turns the direction round: the slot's values go to the record, and
    // its chorus type gives way to the reverb.
    scopes->answers["effect"] = false;

    loader.loadDataTo(effect, recall());

    EXPECT_EQ(effect->type(), EffectType::Reverb_LargeHall);
    EXPECT_EQ(record->type(), EffectType::Reverb_LargeHall);
    EXPECT_EQ(record->decay(), effect->decay());
    EXPECT_EQ(record->dryWetMix(), effect->dryWetMix());
    EXPECT_EQ(record->feedback(), effect->feedback());
}

TEST_F(EffectLoaderTest, ARefusedDelayTypeKeepsTheSlotsTypeAndTheStoredType)
{
    loader.loadDataTo(effect, recall());
    effect->initEffect(EffectType::Reverb_LargeHall);
    auto record = effectRecords->record(effect, Snapshot);
    fillAs(*record, EffectType::Delay_StereoDelay);
    const float feedback = record->feedback();
    // Set after the slot has its reverb, so the refusal meets just the delay type that the recall
    // asks for.
    limits.grant = false;
    QSignalSpy types(effect, &KestruneCore::IEffect::typeChanged);

    loader.loadDataTo(effect, recall());

    EXPECT_EQ(effect->type(), EffectType::Reverb_LargeHall);
    EXPECT_EQ(record->type(), EffectType::Delay_StereoDelay);
    // A refused type is not announced at all, not even as a repeat of the present one.
    EXPECT_EQ(types.count(), 0);
    // The parameters were recalled all the same, and the records keep them.
    EXPECT_EQ(effectRecords->record(effect, 0)->feedback(), feedback);
    EXPECT_FALSE(record->writes.contains("feedback"));
    // The two records now differ in type: the session record follows the slot, while the recalled
    // one still holds the delay.
    EXPECT_EQ(effectRecords->record(effect, 0)->type(), EffectType::Reverb_LargeHall);
}

TEST_F(EffectLoaderTest, TheFirstBindTakesTheTapTempoAndAnnouncesTheTypeAgain)
{
    effect->initEffect(EffectType::Reverb_LargeHall);
    // The session record exists before any load, so the load below is a first bind that finds
    // stored values.
    auto session = effectRecords->add(effect, 0);
    fillAs(*session, EffectType::Reverb_LargeHall);
    session->globalTapTempoEnabledValue().store(!effect->globalTapTempoEnabled());
    const bool storedTapTempo = session->globalTapTempoEnabled();
    QSignalSpy types(effect, &KestruneCore::IEffect::typeChanged);

    loader.loadDataTo(effect, recall());

    // Taken from the session record although the scope manager answers false for the tap tempo; a
    // later recall with that answer leaves the slot's switch alone.
    EXPECT_EQ(effect->globalTapTempoEnabled(), storedTapTempo);
    // Slot and record hold the same type, so this signal comes without a change of type.
    EXPECT_GE(types.count(), 1);
    // The snapshot record made at this load ends with the session's values.
    EXPECT_EQ(effectRecords->record(effect, Snapshot)->globalTapTempoEnabled(), storedTapTempo);
    EXPECT_EQ(effectRecords->record(effect, Snapshot)->dryWetMix(), session->dryWetMix());
}

} // namespace
