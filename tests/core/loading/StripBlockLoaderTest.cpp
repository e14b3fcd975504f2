// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/SignalLog.h"

#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <tuple>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;

namespace {

// The signals of `log` that are among `names`, in emission order.
QStringList among(const SignalLog& log, const QStringList& names)
{
    // Repeats are kept, so comparing the result with a list of names also proves that each signal
    // came exactly once.
    QStringList seen;
    for (const auto& name : log.names) {
        if (names.contains(name))
            seen << name;
    }
    return seen;
}

// Keeps every notification of one Property as (value, delta, reason); delta is 0 for a
// Property without delta.
// Notifications that re-announce a value (Refresh) are left out.
template <typename T>
class NoteObserver final : public Kestrune::Common::IValueChangeObserver<T>
{
public:
    // The observer does not own the vector, which must stay alive as long as the observed Property
    // can notify.
    explicit NoteObserver(std::vector<std::tuple<T, T, ValueChangeReason>>* notes)
        : m_notes(notes)
    {
    }
    // Passes on a default delta, 0 for numbers, so that both forms go through the same Refresh
    // filter.
    void valueChanged(const T& value, ValueChangeReason reason) override { valueChanged(value, T(), reason); }
    void valueChanged(const T& value, const T& delta, ValueChangeReason reason) override
    {
        if (reason != ValueChangeReason::Refresh)
            m_notes->emplace_back(value, delta, reason);
    }

private:
    std::vector<std::tuple<T, T, ValueChangeReason>>* m_notes;
};

// Adds nothing to the fixture; it gives the tests below a suite name of their own.
class StripBlockLoaderTest : public StripBlockLoaderFixture
{
};

TEST_F(StripBlockLoaderTest, EqualiserLoadsItsFilterThenItsBandsOnEveryLoad)
{
    // Both recording loaders write into this one list, which is what makes the order between
    // filter and bands visible.
    QStringList log;
    auto bands = std::make_shared<RecordingDataLoader<KestruneCore::IEqualiserBand>>("band", &log);
    auto filter = std::make_shared<RecordingDataLoader<KestruneCore::IPassband>>("filter", &log);
    Kestrune::Core::EqualiserDataLoader loader(equaliserRecords, bands, filter, scopes, crossfades);
    KestruneCore::IEqualiser* equaliser = channel->equaliser();
    const auto& equaliserBands = equaliser->equaliserBands();
    ASSERT_FALSE(equaliserBands.empty());

    equaliserRecords->add(equaliser, Snapshot)->enabledValue().store(!equaliser->enabledProperty.value());
    // Worked out before the load, because the load flips the live switch: live false gives stored
    // true, and afterwards the live value is true as well.
    const bool stored = !equaliser->enabledProperty.value();
    loader.loadDataTo(equaliser, recall());
    // Snapshot 5 has no equaliser record beforehand; the children must be loaded for it all the
    // same.
    loader.loadDataTo(equaliser, recall(5));

    // With three bands the list would be one filter line and three band lines for snapshot 4, then
    // the same four for 5.
    QStringList expected;
    for (unsigned long long id : {Snapshot, 5ull}) {
        expected << QStringLiteral("filter load %1").arg(id);
        for (std::size_t i = 0; i < equaliserBands.size(); ++i)
            expected << QStringLiteral("band load %1").arg(id);
    }
    EXPECT_EQ(log, expected);
    // Compares pointers, so each load has to visit the equaliser's own bands in their own order.
    std::vector<KestruneCore::IEqualiserBand*> twice(equaliserBands.begin(), equaliserBands.end());
    twice.insert(twice.end(), equaliserBands.begin(), equaliserBands.end());
    EXPECT_EQ(bands->loaded, twice);
    EXPECT_EQ(filter->loaded.front(), equaliser->passband());

    // The switch is the equaliser's only stored value; refused, the live switch goes into
    // the recalled record.
    equaliserRecords->add(equaliser, 6)->enabledValue().store(stored);
    // Sets the live switch against the value in record 6, so that a recall and a refusal give
    // different results.
    equaliser->enabledProperty.setValue(!stored, false, ValueChangeReason::Direct);
    scopes->answers["equaliser"] = false;
    loader.loadDataTo(equaliser, recall(6));
    EXPECT_EQ(equaliser->enabledProperty.value(), !stored);
    // Record 6 was added with the opposite value; the refused load has replaced it with the live
    // switch.
    EXPECT_EQ(equaliserRecords->record(equaliser, 6)->enabled(), !stored);
    scopes->answers["equaliser"] = true;
    // Snapshot 4 still holds its first value, so neither the edit nor the refused load of snapshot
    // 6 reached it.
    loader.loadDataTo(equaliser, recall(Snapshot));
    EXPECT_EQ(equaliser->enabledProperty.value(), stored);
}

TEST_F(StripBlockLoaderTest, BandRecallsItsElevenValuesInOrderOrWritesThemAllBack)
{
    KestruneCore::IEqualiserBand* band = channel->equaliser()->equaliserBands().at(1);
    // The first load binds the band and creates its records, which the lookups below rely on.
    bandLoader->loadDataTo(band, recall());
    // The log is compared as text, so each entry must be spelled exactly like the signal,
    // QValueCanged and frequencyCanged included.
    const QStringList order{"dynamicsReleaseChanged", "dynamicsAttackChanged", "dynamicsRatioChanged",
                            "dynamicsThresholdChanged", "dynamicsModeChanged", "dynamicsEnabledChanged",
                            "bandTypeChanged", "QValueCanged", "frequencyCanged", "gainChanged", "nameChanged"};
    // Stores straight into the record's values; these stores are not counted in its writes list.
    auto fill = [](FakeEqualiserBandRecord& record) {
        record.dynamicsReleaseValue().store(2.0f);
        record.dynamicsAttackValue().store(0.05f);
        record.dynamicsRatioValue().store(4.0f);
        record.dynamicsThresholdValue().store(-30.0f);
        record.dynamicsModeValue().store(Kestrune::Core::EqualiserBandDynamicsMode::Over);
        record.dynamicsEnabledValue().store(true);
        record.bandTypeValue().store(KestruneCore::EqualiserBandType::LowShelf);
        record.QValueValue().store(0.5f);
        record.frequencyValue().store(250);
        record.gainValue().store(6.0f);
        record.nameValue().store(QStringLiteral("Body"));
    };
    auto record = bandRecords->record(band, Snapshot);
    fill(*record);

    // Refused: the band keeps all eleven live values and the record takes them.
    scopes->answers["equaliserBand"] = false;
    {
        // The inner scope ends this log before the granted load, which gets a fresh one.
        SignalLog emitted(band);
        bandLoader->loadDataTo(band, recall());
        EXPECT_TRUE(among(emitted, order).isEmpty());
    }
    // One write for each of the eleven values, so the refusal leaves no recalled value behind in
    // the record.
    EXPECT_EQ(record->writes.size(), 11);
    EXPECT_EQ(record->dynamicsMode(), band->dynamicsModeProperty.value());
    EXPECT_EQ(record->gain(), band->gainProperty.value());
    EXPECT_EQ(record->name(), band->name());
    EXPECT_EQ(record->frequency(), band->frequencyProperty.value());

    scopes->answers["equaliserBand"] = true;
    // The refused load has overwritten the record with live values, so the recall needs its values
    // again.
    fill(*record);
    scopes->calls.clear();
    SignalLog emitted(band);
    bandLoader->loadDataTo(band, recall());
    EXPECT_EQ(among(emitted, order), order);
    EXPECT_EQ(band->name(), "Body");
    EXPECT_EQ(band->gainProperty.value(), 6.0f);
    // The loader predicate once, then each of the ten Property rows asks its own.
    EXPECT_EQ(scopes->calls.size(), 11);
    // A recalled name reaches the session record through its change signal.
    EXPECT_EQ(bandRecords->record(band, 0)->name(), "Body");
}

TEST_F(StripBlockLoaderTest, FilterRecallsLowPassBeforeHighPass)
{
    KestruneCore::IPassband* filter = channel->equaliser()->passband();
    passbandLoader->loadDataTo(filter, recall());
    auto record = passbandRecords->record(filter, Snapshot);
    record->lowPassCutoffFrequencyValue().store(8000.0f);
    // Both switches are stored inverted, since a value equal to the live one would give no signal
    // to put in order.
    record->lowPassEnabledValue().store(!filter->lowPassFilterEnabledProperty.value());
    record->highPassCutoffFrequencyValue().store(120.0f);
    record->highPassEnabledValue().store(!filter->highPassFilterEnabledProperty.value());
    // Leaves only the questions of the next load to be counted.
    scopes->calls.clear();

    SignalLog emitted(filter);
    passbandLoader->loadDataTo(filter, recall());

    // Within each filter the cutoff frequency comes before the switch.
    const QStringList order{"lowPassFilterFrequencyChanged", "lowPassFilterEnabledChanged",
                            "highPassFilterFrequencyChanged", "highPassFilterEnabledChanged"};
    EXPECT_EQ(among(emitted, order), order);
    EXPECT_FLOAT_EQ(filter->lowPassFilterFrequencyProperty.value(), 8000.0f);
    EXPECT_FLOAT_EQ(filter->highPassFilterFrequencyProperty.value(), 120.0f);
    // Every question is the filter predicate, for this filter's channel.
    const QString question = QStringLiteral("passband(%1, %2, 4)").arg(int(filter->channelType())).arg(filter->channelNumber());
    // Five questions: one from the loader for the block, then one for each of the four values.
    EXPECT_EQ(scopes->calls, (QStringList{question, question, question, question, question}));
}

TEST_F(StripBlockLoaderTest, PannerRecallsSendGainBlendThenBalance)
{
    Kestrune::Core::IPanner* panner = channel->panner();
    panLoader->loadDataTo(panner, recall());
    auto record = panRecords->record(panner, Snapshot);
    record->lrmSendGainValue().store(-12.0f);
    record->lcrBlendValue().store(0.5f);
    record->balanceValue().store(-0.25f);

    SignalLog emitted(panner);
    panLoader->loadDataTo(panner, recall());
    // The order follows the loader's rows, not the order in which the test stored the values.
    const QStringList order{"lrmSendGainChanged", "lcrBlendChanged", "balanceChanged"};
    EXPECT_EQ(among(emitted, order), order);

    // Refused, the live values go into the recalled record.
    scopes->answers["panner"] = false;
    // Moves the live balance from the recalled -0.25 to 0.75, so that live and stored values
    // differ.
    panner->balanceProperty.setValue(0.75f, false, ValueChangeReason::Direct);
    // States the stored value once more, so that the 0.75 found later can only come from the
    // refused load.
    record->balanceValue().store(-0.25f);
    panLoader->loadDataTo(panner, recall());
    EXPECT_EQ(panner->balanceProperty.value(), 0.75f);
    // The record goes from -0.25 to 0.75 while the panner keeps its value: a refusal copies in the
    // opposite direction.
    EXPECT_EQ(record->balance(), 0.75f);
}

TEST_F(StripBlockLoaderTest, DynamicsProcessorRecallsItsEightValuesAndNotifiesWithTheLoadReason)
{
    KestruneCore::IDynamicsProcessor* processor = channel->keyedDynamics()->processor();
    std::vector<std::tuple<float, float, ValueChangeReason>> gains;
    std::vector<std::tuple<int, int, ValueChangeReason>> knees;
    // The Property takes ownership of the observer; the test keeps only the vector it fills. Gain
    // is a Property with a delta and knee one without, so the two cover both forms of
    // notification.
    processor->gainProperty.addObserver(std::make_unique<NoteObserver<float>>(&gains));
    processor->kneeProperty.addObserver(std::make_unique<NoteObserver<int>>(&knees));

    // The forced copy of the first bind notifies even equal values.
    processorLoader->loadDataTo(processor, recall());
    ASSERT_EQ(gains.size(), 1u);
    // The bind copies the value the processor already has, so the delta is 0 although a
    // notification is sent.
    EXPECT_EQ(std::get<1>(gains[0]), 0.0f);
    EXPECT_EQ(std::get<2>(gains[0]), ValueChangeReason::DataLoad);
    ASSERT_EQ(knees.size(), 1u);

    // An unchanged snapshot notifies nothing.
    gains.clear();
    knees.clear();
    processorLoader->loadDataTo(processor, recall());
    EXPECT_TRUE(gains.empty());
    EXPECT_TRUE(knees.empty());

    auto record = processorRecords->record(processor, Snapshot);
    record->holdValue().store(0.5f);
    record->releaseValue().store(1.0f);
    record->attackValue().store(0.05f);
    record->ratioValue().store(4.0f);
    record->kneeValue().store(2);
    record->thresholdValue().store(-25.0f);
    record->rangeValue().store(-35.0f);
    record->gainValue().store(6.0f);
    // Read before the load, because the expected delta is measured from the old value.
    const float gainBefore = processor->gainProperty.value();
    // These three signals belong to values outside the eight recalled ones and must stay silent.
    QSignalSpy enabled(processor, &KestruneCore::IDynamicsProcessor::enabledChanged);
    QSignalSpy listen(processor, &KestruneCore::IDynamicsProcessor::listenChanged);
    QSignalSpy type(processor, &KestruneCore::IDynamicsProcessor::processorTypeChanged);
    SignalLog emitted(processor);

    processorLoader->loadDataTo(processor, recall());

    const QStringList order{"holdChanged",     "releaseChanged", "attackChanged", "ratioChanged",
                            "kneeChanged",     "thresholdChanged", "rangeChanged", "gainChanged"};
    EXPECT_EQ(among(emitted, order), order);
    ASSERT_EQ(gains.size(), 1u);
    // The delta is new minus old: starting from 0, a recalled 6 would be noted as 6 with a delta
    // of 6.
    EXPECT_EQ(gains[0], std::make_tuple(6.0f, 6.0f - gainBefore, ValueChangeReason::DataLoad));
    ASSERT_EQ(knees.size(), 1u);
    // The 0 is the default delta filled in by NoteObserver, not the distance the knee has moved.
    EXPECT_EQ(knees[0], std::make_tuple(2, 0, ValueChangeReason::DataLoad));
    EXPECT_EQ(enabled.count() + listen.count() + type.count(), 0);
    // A recalled value reaches the session record only.
    EXPECT_EQ(processorRecords->record(processor, 0)->gain(), 6.0f);
    EXPECT_TRUE(record->writes.isEmpty());
}

TEST_F(StripBlockLoaderTest, DynamicsBlocksRecallTheirModeBeforeTheirChildren)
{
    // Shared by the processor and filter loaders, so their calls appear in one sequence.
    QStringList log;
    auto processors = std::make_shared<RecordingDataLoader<KestruneCore::IDynamicsProcessor>>("processor", &log);
    auto filters = std::make_shared<RecordingDataLoader<KestruneCore::IPassband>>("filter", &log);
    Kestrune::Core::MultiBandDynamicsDataLoader multiBandLoader(multiBandRecords, processors, filters, scopes,
                                                                crossfades);
    // Both block loaders use the same recording children, which is why one list covers the two
    // blocks.
    Kestrune::Core::KeyedDynamicsDataLoader keyedLoader(keyedRecords, processors, filters, scopes, crossfades);
    KestruneCore::IMultiBandDynamics* multiBand = channel->multiBandDynamics();
    KestruneCore::IKeyedDynamics* keyed = channel->keyedDynamics();

    const auto multiBandMode = KestruneCore::MultiBandDynamicsMode::MultiBandCompressor;
    const auto keyedMode = KestruneCore::KeyedDynamicsMode::Ducker;
    // Every value stored here differs from the live one or is checked after the recall, and it
    // sits in snapshot 4 only.
    auto multiBandRecord = multiBandRecords->add(multiBand, Snapshot);
    multiBandRecord->modeValue().store(multiBandMode);
    multiBandRecord->enabledValue().store(!multiBand->enabledProperty.value());
    auto keyedRecord = keyedRecords->add(keyed, Snapshot);
    keyedRecord->sideChainEnabledValue().store(!keyed->sideChainEnabledProperty.value());
    keyedRecord->modeValue().store(keyedMode);
    keyedRecord->enabledValue().store(!keyed->enabledProperty.value());

    // Loading with id 0 binds both blocks without recalling snapshot 4, so the signals and log
    // lines checked below belong to the recall alone.
    multiBandLoader.loadDataTo(multiBand, recall(0));
    keyedLoader.loadDataTo(keyed, recall(0));
    log.clear();
    processors->loaded.clear();
    filters->loaded.clear();
    std::vector<bool> modeRecalledFirst;
    // Runs at each processor load and notes whether the multiband mode has its recalled value at
    // that moment. Checking the mode after the load could not show the order.
    processors->onLoad = [&](KestruneCore::IDynamicsProcessor*) {
        modeRecalledFirst.push_back(multiBand->modeProperty.value() == multiBandMode);
    };
    SignalLog multiBandSignals(multiBand);
    SignalLog keyedSignals(keyed);
    multiBandLoader.loadDataTo(multiBand, recall());
    // The keyed loader uses the same processor loader and would otherwise add a fourth entry to
    // modeRecalledFirst.
    processors->onLoad = nullptr;
    keyedLoader.loadDataTo(keyed, recall());

    EXPECT_EQ(among(multiBandSignals, {"modeChanged", "enabledChanged"}), (QStringList{"modeChanged", "enabledChanged"}));
    EXPECT_EQ(among(keyedSignals, {"sideChainEnabledChanged", "modeChanged", "enabledChanged"}),
              (QStringList{"sideChainEnabledChanged", "modeChanged", "enabledChanged"}));
    // The first four lines are the multiband block, three processors and then its filter; the last
    // two are the keyed block, one processor and its filter.
    EXPECT_EQ(log, (QStringList{"processor load 4", "processor load 4", "processor load 4", "filter load 4",
                                "processor load 4", "filter load 4"}));
    EXPECT_EQ(processors->loaded,
              (std::vector<KestruneCore::IDynamicsProcessor*>{multiBand->firstProcessor(), multiBand->secondProcessor(),
                                                              multiBand->thirdProcessor(), keyed->processor()}));
    EXPECT_EQ(filters->loaded, (std::vector<KestruneCore::IPassband*>{multiBand->passband(), keyed->passband()}));
    // One entry for each of the three multiband processors: the mode was in place before the first
    // of them was loaded.
    EXPECT_EQ(modeRecalledFirst, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(keyed->modeProperty.value(), keyedMode);
}

TEST_F(StripBlockLoaderTest, TubeRecallsDriveAndBiasBeforeItsSwitch)
{
    KestruneCore::IValvora* valvora = channel->valvora();
    valvoraLoader->loadDataTo(valvora, recall());
    auto record = valvoraRecords->record(valvora, Snapshot);
    record->driveValue().store(12.0f);
    record->biasValue().store(4);
    // Inverted so that the switch really changes and gives a signal.
    record->enabledValue().store(!valvora->enabledProperty.value());

    SignalLog emitted(valvora);
    valvoraLoader->loadDataTo(valvora, recall());
    // The switch comes last, so drive and bias already have their recalled values when it changes.
    const QStringList order{"driveChanged", "biasChanged", "enabledChanged"};
    EXPECT_EQ(among(emitted, order), order);
}

TEST_F(StripBlockLoaderTest, TubeSwitchRefusedByTheConsoleLimitsChangesNothing)
{
    KestruneCore::IValvora* valvora = channel->valvora();
    RecordingConsoleLimits refusing;
    refusing.grant = false;
    // The state keeps a plain pointer to this local object, so the real limits are put back at the
    // end of the test.
    state.limits = &refusing;
    valvoraLoader->loadDataTo(valvora, recall());
    // The switch has to start off, because turning it on is what needs a grant from the limits.
    ASSERT_FALSE(valvora->enabledProperty.value());
    auto record = valvoraRecords->record(valvora, Snapshot);
    record->enabledValue().store(true);
    auto session = valvoraRecords->record(valvora, 0);
    // Clears the writes of the bind, so that an empty list later means the refused switch did not
    // reach the session record.
    session->writes.clear();
    refusing.calls.clear();
    QSignalSpy enabled(valvora, &KestruneCore::IValvora::enabledChanged);

    valvoraLoader->loadDataTo(valvora, recall());

    EXPECT_FALSE(valvora->enabledProperty.value());
    EXPECT_EQ(enabled.count(), 0);
    // A refusal by the limits differs from one by the scopes: the live value is not written into
    // the recalled record, which still says enabled.
    EXPECT_TRUE(record->writes.isEmpty());
    EXPECT_TRUE(record->enabled());
    EXPECT_TRUE(session->writes.isEmpty());
    // The limits were asked once, and the refused attempt was followed by no other call to them.
    EXPECT_EQ(refusing.calls, (QStringList{"allocateLimit(valvora)"}));
    state.limits = limits.get();
}

TEST_F(StripBlockLoaderTest, InsertRecallsTrimsThenSwitchAndNotifiesTheDelta)
{
    KestruneCore::IInsert* insert = channel->insertA();
    // Makes sure this insert takes part in recalls; the recording insert in the next test does
    // not.
    ASSERT_EQ(insert->loadScope(), DataLoadScope::Recalled);
    std::vector<std::tuple<float, float, ValueChangeReason>> returnTrims;
    insert->returnTrimProperty.addObserver(std::make_unique<NoteObserver<float>>(&returnTrims));
    insertLoader->loadDataTo(insert, recall());
    auto record = insertRecords->record(insert, Snapshot);
    record->returnTrimValue().store(-6.0f);
    record->sendTrimValue().store(3.0f);
    record->enabledValue().store(!insert->enabledProperty.value());
    // Needed for the delta: from a trim of 0, the recalled -6 would be noted with a delta of -6.
    const float before = insert->returnTrimProperty.value();
    // Drops the notes the bind may have left, so that exactly one is expected from the recall.
    returnTrims.clear();

    SignalLog emitted(insert);
    insertLoader->loadDataTo(insert, recall());

    const QStringList order{"returnTrimChanged", "sendTrimChanged", "enabledChanged"};
    EXPECT_EQ(among(emitted, order), order);
    ASSERT_EQ(returnTrims.size(), 1u);
    EXPECT_EQ(returnTrims[0], std::make_tuple(-6.0f, -6.0f - before, ValueChangeReason::DataLoad));
    // The recalled trim also reaches the session record, as an edit would.
    EXPECT_EQ(insertRecords->record(insert, 0)->returnTrim(), -6.0f);
}

TEST_F(StripBlockLoaderTest, SessionOnlyBlockIsNeverRecalled)
{
    // The recording insert is stored with the session only.
    KestruneCore::IInsert* recording = channel->recordingInsert();
    ASSERT_EQ(recording->loadScope(), DataLoadScope::SessionOnly);
    // The two records hold different trims, 9 for the snapshot and 2 for the session, so the live
    // value shows which one was read.
    insertRecords->add(recording, Snapshot)->returnTrimValue().store(9.0f);
    insertRecords->add(recording, 0)->returnTrimValue().store(2.0f);

    insertLoader->loadDataTo(recording, recall());
    insertLoader->loadDataTo(recording, recall(5));
    // Including another snapshot for multi-edit must not fetch a record for this block either.
    insertLoader->includeForMultiEdit(6);

    EXPECT_EQ(recording->returnTrimProperty.value(), 2.0f);
    // Two loads and the multi-edit call lead to a single lookup, the one for the session record.
    EXPECT_EQ(insertRecords->calls, (QStringList{"session"}));
    insertRecords->journal = &journal;
    // An edit from 2 to 1 goes to the session record alone; the snapshot record keeps its 9.
    recording->returnTrimProperty.setValue(1.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(insertRecords->record(recording, 0)->returnTrim(), 1.0f);
    EXPECT_EQ(insertRecords->record(recording, Snapshot)->returnTrim(), 9.0f);
}

TEST_F(StripBlockLoaderTest, OutputRecallsPositionThenTrim)
{
    KestruneCore::IOutput* output = channel->output();
    outputLoader->loadDataTo(output, recall());
    auto record = outputRecords->record(output, Snapshot);
    record->positionValue().store(KestruneCore::ChannelBusSendPosition::PreFade);
    record->trimValue().store(-3.0f);

    SignalLog emitted(output);
    outputLoader->loadDataTo(output, recall());
    // The position is recalled before the trim.
    const QStringList order{"outputPositionChanged", "trimChanged"};
    EXPECT_EQ(among(emitted, order), order);

    // Refused, the live values go into the recalled record.
    scopes->answers["output"] = false;
    // The live trim is -3 from the recall above. The refused load leaves it there and replaces the
    // -9 in the record with -3.
    record->trimValue().store(-9.0f);
    outputLoader->loadDataTo(output, recall());
    EXPECT_EQ(output->trimProperty.value(), -3.0f);
    EXPECT_EQ(record->trim(), -3.0f);
}

} // namespace
