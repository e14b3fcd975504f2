// Engine writes from sendMessage to the bytes handed to the engine link: queueing,
// coalescing of repeated writes to one parameter, numbering, framing and batching.
#include "common/NullLogger.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/EngineMessenger.h"
#include "engine/protocol/IEngineConnection.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vector>

namespace {

// The send timer needs an event dispatcher; the messages of the desktop link would only
// drown the figures.
void prepareApplication()
{
    static int argc = 1;
    static char name[] = "bench_enginemessengerbench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Q_UNUSED(previous);
}

class CountingConnection : public Kestrune::Engine::IEngineConnection
{
public:
    void write(const QByteArray& data) override
    {
        ++writes;
        bytes += data.size();
    }

    qint64 writes = 0;
    qint64 bytes = 0;
};

// A messenger ready to send whose batches are only counted.
class CountingMessenger
{
public:
    CountingMessenger()
    {
        prepareApplication();
        messenger.installSendBuffer([this](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
            return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(connection);
        });
        messenger.enableDataSending();
    }

    void sendAll(const std::vector<EMS::EngineMessage>& messages)
    {
        for (const EMS::EngineMessage& message : messages)
            messenger.sendMessage(message);
        // Timer cycles until one finds nothing pending.
        qint64 written;
        do {
            written = connection->writes;
            messenger.sendMessagesToEngine();
        } while (connection->writes != written);
    }

    const std::shared_ptr<CountingConnection> connection = std::make_shared<CountingConnection>();
    EMS::EngineMessenger messenger{true, std::make_shared<Common::NullLogger>()};
};

// One fader write to each of the first `parameters` channels.
std::vector<EMS::EngineMessage> faderWrites(int parameters)
{
    std::vector<EMS::EngineMessage> writes;
    writes.reserve(size_t(parameters));
    for (int channel = 0; channel < parameters; ++channel) {
        EMS::EngineMessage message(quint16(channel), 0, EMS::EngineMessage::Fader, EMS::EngineMessage::FaderGain, true);
        message.setValue(0.5f);
        writes.push_back(message);
    }
    return writes;
}

} // namespace

// Arguments: distinct parameters pending, writes to each before the queue drains.
static void BM_EngineMessengerSendToBytesWritten(benchmark::State& state)
{
    const int parameters = int(state.range(0));
    const int writesPerParameter = int(state.range(1));
    CountingMessenger counting;

    // Fader moves as the engine mirror builds them, one value per pass.
    std::vector<EMS::EngineMessage> writes;
    writes.reserve(size_t(parameters) * size_t(writesPerParameter));
    for (int pass = 0; pass < writesPerParameter; ++pass) {
        for (int channel = 0; channel < parameters; ++channel) {
            EMS::EngineMessage message(quint16(channel), 0, EMS::EngineMessage::Fader,
                                       EMS::EngineMessage::FaderGain, true);
            message.setValue(float(pass) / float(writesPerParameter));
            writes.push_back(message);
        }
    }

    for (auto _ : state)
        counting.sendAll(writes);

    state.SetItemsProcessed(state.iterations() * qint64(writes.size()));
    state.counters["bytes_per_pass"] =
        benchmark::Counter(double(counting.connection->bytes) / double(state.iterations()));
}
BENCHMARK(BM_EngineMessengerSendToBytesWritten)
    ->ArgNames({"pending", "writes"})
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({100, 1})
    ->Args({100, 4})
    ->Args({10000, 1})
    ->Args({10000, 4});

// The baseline of the messenger's figures: the same fader writes, each framed and numbered
// into batches of the send buffer's capacity and handed to the link, with nothing queued,
// coalesced or looked up. The messenger's cost reads as the ratio of the two.
static void BM_BareFramingToBytesWritten(benchmark::State& state)
{
    const std::vector<EMS::EngineMessage> writes = faderWrites(int(state.range(0)));
    CountingConnection connection;
    quint16 sequence = 0;
    for (auto _ : state) {
        QByteArray batch;
        for (const EMS::EngineMessage& message : writes) {
            batch += message.toSerialStream(++sequence);
            if (batch.size() >= Kestrune::Engine::DefaultEngineSendBuffer::BatchCapacity) {
                connection.write(batch);
                batch.clear();
            }
        }
        if (!batch.isEmpty())
            connection.write(batch);
    }
    state.SetItemsProcessed(state.iterations() * qint64(writes.size()));
}
BENCHMARK(BM_BareFramingToBytesWritten)->ArgNames({"pending"})->Arg(100)->Arg(10000);

// The strictest baseline: each frame written straight into one batch block kept from batch to
// batch, as the send buffer does, with nothing queued, coalesced or looked up.
static void BM_BareFramingInPlaceToBytesWritten(benchmark::State& state)
{
    const std::vector<EMS::EngineMessage> writes = faderWrites(int(state.range(0)));
    CountingConnection connection;
    quint16 sequence = 0;
    QByteArray batch;
    batch.reserve(Kestrune::Engine::DefaultEngineSendBuffer::ReservedBatchSize);
    for (auto _ : state) {
        for (const EMS::EngineMessage& message : writes) {
            message.appendSerialStream(batch, ++sequence);
            if (batch.size() >= Kestrune::Engine::DefaultEngineSendBuffer::BatchCapacity) {
                connection.write(batch);
                batch.resize(0);
            }
        }
        if (!batch.isEmpty()) {
            connection.write(batch);
            batch.resize(0);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(writes.size()));
}
BENCHMARK(BM_BareFramingInPlaceToBytesWritten)->ArgNames({"pending"})->Arg(100)->Arg(10000);

// Effect writes are never coalesced: every one is queued and sent in order.
static void BM_EngineMessengerQueuedEffectWrites(benchmark::State& state)
{
    CountingMessenger counting;
    EMS::EngineMessage message(0, 0, EMS::EngineMessage::FXcontrol, 12, true);
    message.setValue(0.25f);
    const std::vector<EMS::EngineMessage> writes(size_t(state.range(0)), message);

    for (auto _ : state)
        counting.sendAll(writes);
    state.SetItemsProcessed(state.iterations() * qint64(writes.size()));
}
BENCHMARK(BM_EngineMessengerQueuedEffectWrites)->Arg(1)->Arg(100)->Arg(10000);
