// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/ISoloChannel.h"
#include "core/loading/SoloChannelDataLoader.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeSoloChannelRecord.h"
#include "tests/support/ManualCrossfadeManager.h"

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::EqDynamicsOrder;
using KestruneCore::SoloMode;

namespace {

// Builds the solo channel loader over an in-memory repository and replaces the loaders of its
// blocks with recording ones. The tests can then check the channel's own values apart from its
// children, and read from one shared list in which order the children were loaded.
class SoloChannelLoaderTest : public StripBlockLoaderFixture
{
protected:
    using SoloRepository =
        FakeRepository<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData, FakeSoloChannelRecord>;

    SoloChannelLoaderTest()
    {
        solos = listFactory.createSoloChannels(&state, {}, owner);
        solo = solos.at(0);
    }

    // What the session loader hands over for the solo channels.
    static Kestrune::Core::SnapshotLoadContext sessionLoad() { return Kestrune::Core::SnapshotLoadContext{9999, false, true}; }

    // Must stay above the recording loaders: child() hands each of them the address of this list
    // while the members are being initialised.
    QStringList children;
    template <typename E>
    std::shared_ptr<RecordingDataLoader<E>> child(const char* label)
    {
        return std::make_shared<RecordingDataLoader<E>>(QString::fromLatin1(label), &children);
    }

    // The trailing underscore keeps this loader apart from the base fixture's inputs, which holds
    // the input channels.
    std::shared_ptr<RecordingDataLoader<KestruneCore::IInput>> inputs_ = child<KestruneCore::IInput>("input");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IOutput>> outputs = child<KestruneCore::IOutput>("output");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IEqualiser>> equalisers = child<KestruneCore::IEqualiser>("equaliser");
    std::shared_ptr<RecordingDataLoader<Kestrune::Core::IPanner>> panners = child<Kestrune::Core::IPanner>("panner");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IMultiBandDynamics>> multiBands =
        child<KestruneCore::IMultiBandDynamics>("multiband");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IKeyedDynamics>> keyeds = child<KestruneCore::IKeyedDynamics>("keyed");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IInsert>> inserts = child<KestruneCore::IInsert>("insert");
    std::shared_ptr<ManualCrossfadeManager> crossfadeManager = std::make_shared<ManualCrossfadeManager>();
    std::shared_ptr<SoloRepository> soloRecords = std::make_shared<SoloRepository>();
    // Last among the loaders and managers, because it copies the pointers initialised above it.
    Kestrune::Core::SoloChannelDataLoader loader{soloRecords, inputs_,    outputs, equalisers,       panners,
                                                 multiBands,  keyeds,     inserts, scopes,           crossfadeManager};
    std::vector<KestruneCore::ISoloChannel*> solos;
    KestruneCore::ISoloChannel* solo = nullptr;
};

TEST_F(SoloChannelLoaderTest, TheBindRestoresEveryStoredValueWhateverTheScopesSay)
{
    // Picks the mode the channel does not have, so the restore is visible whatever mode it starts
    // in.
    const ChannelMode otherMode =
        solo->stereoModeProperty.value() == ChannelMode::Stereo ? ChannelMode::Mono : ChannelMode::Stereo;
    // Stored under 0, the session record, although the load below passes 9999 as its snapshot id.
    auto session = soloRecords->add(solo, 0);
    session->eqDynamicsOrderValue().store(EqDynamicsOrder::DynamicsFirst);
    session->gainValue().store(-12.0f);
    session->soloModeValue().store(SoloMode::SingleSolo);
    session->preFaderListenEnabledValue().store(true);
    // Stored as true only to show that the load does not apply it.
    session->mutedValue().store(true);
    session->nameValue().store(QStringLiteral("Listen"));
    session->stereoModeValue().store(otherMode);
    // Every scope question would now be refused; the values must arrive anyway, and no question
    // may be asked.
    scopes->answer = false;

    loader.loadDataTo(solo, sessionLoad());

    EXPECT_EQ(solo->eqDynamicsOrderProperty.value(), EqDynamicsOrder::DynamicsFirst);
    EXPECT_EQ(solo->faderGainProperty.value(), -12.0f);
    EXPECT_EQ(solo->soloMode(), SoloMode::SingleSolo);
    EXPECT_TRUE(solo->preFaderListenEnabled());
    EXPECT_EQ(solo->name(), "Listen");
    EXPECT_EQ(solo->stereoModeProperty.value(), otherMode);
    // A solo channel is never muted, and its gain is set, never ramped.
    EXPECT_FALSE(solo->muted());
    EXPECT_EQ(crossfadeManager->added, 0);
    EXPECT_TRUE(scopes->calls.isEmpty());
    // The record was found, so there is no create call after the session lookup.
    EXPECT_EQ(soloRecords->calls, (QStringList{"session"}));
}

TEST_F(SoloChannelLoaderTest, AChannelWithoutARecordKeepsItsValuesAndStoresThem)
{
    // The values are edited before the first load, while the channel has no record yet.
    solo->faderGainProperty.setValue(-7.0f, false, ValueChangeReason::Direct);
    solo->setSoloMode(SoloMode::SingleSolo);
    solo->setName(QStringLiteral("Cue"));

    loader.loadDataTo(solo, sessionLoad());

    EXPECT_EQ(solo->faderGainProperty.value(), -7.0f);
    EXPECT_EQ(solo->soloMode(), SoloMode::SingleSolo);
    EXPECT_EQ(solo->name(), "Cue");
    // The load has created the session record and filled it from the live channel, not the other
    // way round.
    auto session = soloRecords->record(solo, 0);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->gain(), -7.0f);
    EXPECT_EQ(session->soloMode(), SoloMode::SingleSolo);
    EXPECT_EQ(session->name(), "Cue");
    EXPECT_EQ(session->stereoMode(), solo->stereoModeProperty.value());
    EXPECT_FALSE(session->muted());
}

TEST_F(SoloChannelLoaderTest, EditsReachTheSessionRecordOnlyAndTheStoredMuteStaysOff)
{
    loader.loadDataTo(solo, sessionLoad());
    // Even a load with a snapshot's context makes no snapshot record of a solo channel.
    loader.loadDataTo(solo, recall());
    // Two loads give one lookup and one creation: the second load neither binds again nor asks for
    // a record of snapshot 4.
    EXPECT_EQ(soloRecords->calls, (QStringList{"session", "create(0)"}));
    auto session = soloRecords->record(solo, 0);
    // Drops the writes made while the record was created, so that only the edits below are
    // counted.
    session->writes.clear();

    solo->faderGainProperty.setValue(-3.0f, false, ValueChangeReason::Direct);
    solo->setPreFaderListenEnabled(!solo->preFaderListenEnabled());
    // Of the four edits this one must leave no trace in the record.
    solo->setMuted(true);
    solo->eqDynamicsOrderProperty.setValue(EqDynamicsOrder::DynamicsFirst, false, ValueChangeReason::Direct);

    // Three writes for four edits, in the order the edits were made.
    EXPECT_EQ(session->writes, (QStringList{"gain", "preFaderListenEnabled", "eqDynamicsOrder"}));
    EXPECT_EQ(session->gain(), -3.0f);
    EXPECT_FALSE(session->muted());
}

TEST_F(SoloChannelLoaderTest, EveryLoadHandsTheEightBlocksOnInOrder)
{
    loader.loadDataTo(solo, sessionLoad());
    // The channel is already bound now, but its children must still be loaded again.
    loader.loadDataTo(solo, sessionLoad());

    QStringList once;
    // Insert appears twice because the channel has two of them, A before B. The other six blocks
    // appear once, which makes eight lines per load.
    for (const char* block : {"input", "output", "equaliser", "panner", "insert", "insert", "multiband", "keyed"})
        once << QStringLiteral("%1 load 9999").arg(QLatin1String(block));
    EXPECT_EQ(children, once + once);
    // The first entry of each list shows that the loader was given this channel's own block.
    EXPECT_EQ(inputs_->loaded.front(), solo->input());
    EXPECT_EQ(outputs->loaded.front(), solo->output());
    EXPECT_EQ(equalisers->loaded.front(), solo->equaliser());
    EXPECT_EQ(panners->loaded.front(), solo->panner());
    EXPECT_EQ(inserts->loaded.at(0), solo->insertA());
    EXPECT_EQ(inserts->loaded.at(1), solo->insertB());
    EXPECT_EQ(multiBands->loaded.front(), solo->multiBandDynamics());
    EXPECT_EQ(keyeds->loaded.front(), solo->keyedDynamics());
    // The back entry belongs to the second load, so the context must reach the children unchanged
    // on a repeated load too.
    const auto& context = keyeds->contexts.back();
    EXPECT_EQ(context.snapshotId, 9999u);
    EXPECT_FALSE(context.keepUnsavedChanges);
    EXPECT_TRUE(context.setDefaultsForNewData);
}

} // namespace
