// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/IChannelBusSends.h"
#include "core/loading/ChannelBusSendDataLoader.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeChannelBusSendRecord.h"
#include "tests/support/RecordingChannelBusSend.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using KestruneCore::ChannelBusSendPosition;

namespace {

// A send stored in its session record only.
class SessionOnlyBusSend : public RecordingChannelBusSend
{
public:
    using RecordingChannelBusSend::RecordingChannelBusSend;
    // With this scope the loader leaves the snapshot id unused for records, though the panner is
    // still handed on at each load.
    Kestrune::Core::DataLoadScope loadScope() const override { return Kestrune::Core::DataLoadScope::SessionOnly; }
};

// Drives the send loader against the first bus send of the fixture's channel. The panner is not
// copied here: a recording loader stands in for it and notes what it was handed and for which
// snapshot.
class ChannelBusSendLoaderTest : public StripBlockLoaderFixture
{
protected:
    using SendRepository =
        FakeRepository<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData, FakeChannelBusSendRecord>;

    // Runs after the member initialisers, so it replaces the null set below. The send stays owned
    // by the channel side; this is a plain pointer to it.
    ChannelBusSendLoaderTest() { send = channel->busSends()->at(0); }

    // Must stay above panners, which keeps its address: it is then built first and destroyed after
    // that member.
    QStringList children;
    std::shared_ptr<RecordingDataLoader<Kestrune::Core::IPanner>> panners =
        std::make_shared<RecordingDataLoader<Kestrune::Core::IPanner>>(QStringLiteral("panner"), &children);
    std::shared_ptr<SendRepository> sendRecords = std::make_shared<SendRepository>();
    // Takes sendRecords and panners by value of the members above, so it has to be declared after
    // both.
    Kestrune::Core::ChannelBusSendDataLoader loader{sendRecords, panners, scopes, crossfades};
    KestruneCore::IChannelBusSend* send = nullptr;
};

TEST_F(ChannelBusSendLoaderTest, ARecallRestoresTheFourValuesInOrderOrStoresTheLiveOnes)
{
    for (const bool inScope : {true, false}) {
        SCOPED_TRACE(inScope);
        // Makes the snapshot record on the first pass. On the second it runs while the predicate
        // still answers true, so the live values are read only after it.
        loader.loadDataTo(send, recall());
        auto record = sendRecords->record(send, Snapshot);
        // Each of the four rows is set apart from its live value, so an accepted recall has a
        // change to announce and a refused one has something to overwrite.
        record->enabledInGroupModeValue().store(!send->enabledInGroupMode());
        record->enabledInAuxModeValue().store(!send->enabledInAuxMode());
        record->gainInAuxModeValue().store(send->gainInAuxMode() - 6.0f);
        // Picks a position that cannot equal the live one: PreFade becomes PreMute, and anything
        // else becomes PreFade.
        record->busSendPositionValue().store(send->busSendPosition() == ChannelBusSendPosition::PreFade
                                                 ? ChannelBusSendPosition::PreMute
                                                 : ChannelBusSendPosition::PreFade);
        // The opposite kind of check: this value must survive both passes, as neither direction of
        // the copy may touch it.
        record->panLinkedValue().store(true);
        const bool groupMode = send->enabledInGroupMode();
        const bool auxMode = send->enabledInAuxMode();
        const float auxGain = send->gainInAuxMode();
        const ChannelBusSendPosition position = send->busSendPosition();
        scopes->answers["channelBusSend"] = inScope;
        scopes->calls.clear();

        // Attached after the first load, so it hears only the recall under test.
        SignalLog emitted(send);
        loader.loadDataTo(send, recall());

        // The send predicate is asked once for the send as a whole and once for the position.
        EXPECT_EQ(scopes->calls.filter("channelBusSend(").size(), 2);
        if (inScope) {
            QStringList rows;
            for (const QString& name : emitted.names) {
                // Each row's first announcement; a switch may be announced again by the send.
                const bool row = name == "enabledInGroupModeChanged" || name == "enabledInAuxModeChanged" ||
                                 name == "gainInAuxModeChanged" || name == "busSendPositionChanged";
                if (row && !rows.contains(name))
                    rows << name;
            }
            EXPECT_EQ(rows.join(QLatin1Char(' ')).toStdString(),
                      "enabledInGroupModeChanged enabledInAuxModeChanged gainInAuxModeChanged busSendPositionChanged");
            EXPECT_EQ(send->enabledInAuxMode(), !auxMode);
            EXPECT_EQ(send->gainInAuxMode(), auxGain - 6.0f);
            EXPECT_NE(send->busSendPosition(), position);
        } else {
            // A refused recall leaves the live send as it was and writes those same values over
            // the ones stored above.
            EXPECT_EQ(send->enabledInGroupMode(), groupMode);
            EXPECT_EQ(send->enabledInAuxMode(), auxMode);
            EXPECT_EQ(send->gainInAuxMode(), auxGain);
            EXPECT_EQ(send->busSendPosition(), position);
            EXPECT_EQ(record->enabledInGroupMode(), groupMode);
            EXPECT_EQ(record->enabledInAuxMode(), auxMode);
            EXPECT_EQ(record->gainInAuxMode(), auxGain);
            EXPECT_EQ(record->busSendPosition(), position);
        }
        // The pan link is the store's alone.
        EXPECT_TRUE(record->isPanLinked());
        EXPECT_FALSE(record->writes.contains("panLinked"));
        EXPECT_FALSE(sendRecords->record(send, 0)->writes.contains("panLinked"));
    }
}

TEST_F(ChannelBusSendLoaderTest, ARecalledPositionReachesTheSessionRecordOnlyAndAnEditBoth)
{
    loader.loadDataTo(send, recall());
    auto record = sendRecords->record(send, Snapshot);
    record->busSendPositionValue().store(ChannelBusSendPosition::PreFade);
    // Both records share one journal, whose entries carry the record id, so \"0:\" is the session
    // and \"4:\" the snapshot.
    record->journal = &journal;
    sendRecords->record(send, 0)->journal = &journal;
    scopes->answer = true;
    send->positionProperty.setValue(ChannelBusSendPosition::PostFade, false, ValueChangeReason::Direct);
    // Drops what the edit above wrote, leaving only the recall's own writes to be checked.
    journal.clear();

    loader.loadDataTo(send, recall());
    // Filtered to one row because the recall may write others too; the edit below is checked
    // against the whole journal.
    EXPECT_EQ(journal.filter("busSendPosition"), (QStringList{"0:busSendPosition"}));

    journal.clear();
    // A direct edit, unlike a recall, is saved to both records, session first.
    send->positionProperty.setValue(ChannelBusSendPosition::PreMute, false, ValueChangeReason::Direct);
    EXPECT_EQ(journal, (QStringList{"0:busSendPosition", "4:busSendPosition"}));
}

TEST_F(ChannelBusSendLoaderTest, EveryLoadHandsThePannerOnAlsoForASessionOnlySend)
{
    loader.loadDataTo(send, recall());
    loader.loadDataTo(send, recall(5));
    EXPECT_EQ(panners->loaded, (std::vector<Kestrune::Core::IPanner*>{send->panner(), send->panner()}));
    EXPECT_EQ(children, (QStringList{"panner load 4", "panner load 5"}));

    // Bound to its session record only: a recall makes no snapshot record and copies nothing.
    SessionOnlyBusSend sessionOnly(3, KestruneCore::BusMode::Aux);
    // The session record is filled before the first load, so a true switch afterwards shows that
    // the load read it.
    sendRecords->add(&sessionOnly, 0)->enabledInAuxModeValue().store(true);
    loader.loadDataTo(&sessionOnly, recall());
    loader.loadDataTo(&sessionOnly, recall());
    EXPECT_TRUE(sessionOnly.enabledInAuxMode());
    EXPECT_FALSE(sendRecords->record(&sessionOnly, Snapshot));
    // Two loads of the ordinary send and two of the session-only one.
    EXPECT_EQ(panners->loaded.size(), 4u);
}

} // namespace
