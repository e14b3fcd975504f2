// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/IMatrixBusSend.h"
#include "core/console/IMatrixInput.h"
#include "core/console/MatrixBusSendFactory.h"
#include "core/console/MatrixInputFactory.h"
#include "core/loading/MatrixBusSendDataLoader.h"
#include "core/loading/MatrixInputDataLoader.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeMatrixBusSendRecord.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

namespace {

// Loads go from the matrix input through its loader to the loader of the sends, which holds the
// records. The tests drive the outer loader and check the sends and their records.
class MatrixLoaderTest : public StripBlockLoaderFixture
{
protected:
    using SendRepository =
        FakeRepository<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData, FakeMatrixBusSendRecord>;

    // Done in the body, because the factory it uses is a member and exists only after all the
    // initialisers have run.
    MatrixLoaderTest() { matrixInput = matrixInputFactory.createMatrixInput(&state, 2, owner); }

    const std::vector<KestruneCore::IMatrixBusSend*>& sends() const { return matrixInput->matrixBusSends(); }

    // The line once per send.
    QStringList repeated(const QString& line) const
    {
        // With two sends, "send load 4" gives that line twice. Tying the length to the live list
        // keeps the tests free of a fixed number of sends.
        QStringList lines;
        for (std::size_t i = 0; i < sends().size(); ++i)
            lines << line;
        return lines;
    }

    // The input factory below keeps its address, so it must be declared first.
    KestruneCore::MatrixBusSendFactory matrixSendFactory;
    KestruneCore::MatrixInputFactory matrixInputFactory{buses, &matrixSendFactory, localSockets, meters, memberFactory,
                                                        scopes};
    std::shared_ptr<SendRepository> sendRecords = std::make_shared<SendRepository>();
    std::shared_ptr<Kestrune::Core::MatrixBusSendDataLoader> sendLoader =
        std::make_shared<Kestrune::Core::MatrixBusSendDataLoader>(sendRecords, scopes, crossfades);
    // Gets the loader of the sends and nothing else: no repository and no scope manager.
    Kestrune::Core::MatrixInputDataLoader loader{sendLoader};
    KestruneCore::IMatrixInput* matrixInput = nullptr;
};

TEST_F(MatrixLoaderTest, TheInputHandsItsSendsOnInListOrderAndTakesPartInNoMultiEdit)
{
    QStringList log;
    // Stands in for the real loader of the sends and notes each object and call, so only the
    // handing on is tested.
    auto recording = std::make_shared<RecordingDataLoader<KestruneCore::IMatrixBusSend>>(QStringLiteral("send"), &log);
    Kestrune::Core::MatrixInputDataLoader forwarding(recording);
    // Without sends, the comparisons below would hold for two empty lists and prove nothing.
    ASSERT_FALSE(sends().empty());

    forwarding.loadDataTo(matrixInput, recall());

    // Compares the pointers in order, so a send that was skipped, doubled or swapped would fail.
    EXPECT_EQ(recording->loaded, sends());
    EXPECT_EQ(log, repeated(QStringLiteral("send load 4")));
    // Nothing but the sends' own loads; the matrix input asks no scope of its own.
    EXPECT_TRUE(scopes->calls.isEmpty());
}

TEST_F(MatrixLoaderTest, ARecallRestoresTheGainBeforeTheSwitch)
{
    KestruneCore::IMatrixBusSend* send = sends().front();
    // Binds the sends and makes their records, which the next line needs.
    loader.loadDataTo(matrixInput, recall());
    auto record = sendRecords->record(send, Snapshot);
    record->gainValue().store(-12.0f);
    // Has to differ from the live switch, or the recall would emit no enabledChanged to put in
    // order.
    record->enabledValue().store(!send->enabled());

    SignalLog emitted(send);
    loader.loadDataTo(matrixInput, recall());

    EXPECT_EQ(emitted.names.filter("Changed"), (QStringList{"gainChanged", "enabledChanged"}));
    EXPECT_EQ(send->gain(), -12.0f);
    EXPECT_EQ(send->enabled(), record->enabled());
}

TEST_F(MatrixLoaderTest, AnOutOfRangeStoredGainIsClampedAndWrittenBackWhenItChangedTheSend)
{
    KestruneCore::IMatrixBusSend* moved = sends().at(0);
    // Needs a second send, which at() would report by throwing.
    KestruneCore::IMatrixBusSend* atTop = sends().at(1);
    loader.loadDataTo(matrixInput, recall());
    // Puts this send at the upper limit beforehand. The stored 25 is clamped to 10, which it
    // already has, so it sees no change, while the other send really moves.
    atTop->setGain(10.0f);
    for (auto* send : {moved, atTop})
        sendRecords->record(send, Snapshot)->gainValue().store(25.0f);

    loader.loadDataTo(matrixInput, recall());

    EXPECT_EQ(moved->gain(), 10.0f);
    EXPECT_EQ(sendRecords->record(moved, Snapshot)->gain(), 10.0f);
    // The test stored nothing in record 0, so its 10 comes from the send's own change.
    EXPECT_EQ(sendRecords->record(moved, 0)->gain(), 10.0f);
    // The send did not move, so nothing was written.
    EXPECT_EQ(atTop->gain(), 10.0f);
    EXPECT_EQ(sendRecords->record(atTop, Snapshot)->gain(), 25.0f);
}

TEST_F(MatrixLoaderTest, ASafeMatrixInputKeepsEverySendAndItsRecordsTakeTheLiveValues)
{
    loader.loadDataTo(matrixInput, recall());
    for (auto* send : sends()) {
        auto record = sendRecords->record(send, Snapshot);
        // A value that no send has live, so a gain that was recalled by mistake would show.
        record->gainValue().store(-3.0f);
        record->enabledValue().store(!send->enabled());
    }
    scopes->answers["matrixBusSend"] = false;
    // Drops the questions of the binding load, so the list below belongs to this recall alone.
    scopes->calls.clear();

    loader.loadDataTo(matrixInput, recall());

    for (auto* send : sends()) {
        auto record = sendRecords->record(send, Snapshot);
        // The stored gain did not reach the send; the two checks after it show that the copy went
        // the other way.
        EXPECT_NE(send->gain(), -3.0f);
        EXPECT_EQ(record->gain(), send->gain());
        EXPECT_EQ(record->enabled(), send->enabled());
    }
    // One question per send settles both gain and switch; neither is asked about separately.
    EXPECT_EQ(scopes->calls, repeated(QStringLiteral("matrixBusSend(4)")));
}

} // namespace
