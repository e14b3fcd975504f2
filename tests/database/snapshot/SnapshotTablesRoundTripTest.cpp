/*
 * Takes one record of each per-snapshot repository through creation, a saved change, an unsaved
 * change and a reopening of the session file, then compares what comes back. RoundTrip hides the
 * repository, entity and data types behind four steps, so the test can hold all stores in one list
 * and run each step over it. The two lambdas given to add() choose the one field a trip writes and
 * reads as a number. Entities are handed around as raw pointers, so the fixture owns them, along
 * with the socket information they are bound to, until the test ends.
 */
#include "database/snapshot/SqlBusChannelRepository.h"
#include "database/snapshot/SqlChannelBusSendRepository.h"
#include "database/snapshot/SqlControlGroupChannelRepository.h"
#include "database/snapshot/SqlEffectRepository.h"
#include "database/snapshot/SqlEqualiserBandRepository.h"
#include "database/snapshot/SqlEqualiserRepository.h"
#include "database/snapshot/SqlGraphicEqualiserBandRepository.h"
#include "database/snapshot/SqlGraphicEqualiserRepository.h"
#include "database/snapshot/SqlInputChannelRepository.h"
#include "database/snapshot/SqlInputRepository.h"
#include "database/snapshot/SqlInsertRepository.h"
#include "database/snapshot/SqlMatrixBusSendRepository.h"
#include "database/snapshot/SqlOutputRepository.h"
#include "database/snapshot/SqlPanRepository.h"
#include "database/snapshot/SqlReceiverSocketRepository.h"
#include "database/snapshot/SqlSenderSocketRepository.h"
#include "database/snapshot/SqlSoloChannelRepository.h"
#include "database/snapshot/SqlValvoraRepository.h"

#include "common/OscAddress.h"
#include "core/console/ChannelBusSend.h"
#include "core/processing/Equaliser.h"
#include "core/processing/EqualiserBand.h"
#include "core/processing/GraphicEqualiserBand.h"
#include "core/processing/Input.h"
#include "core/processing/Panner.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/snapshot/LiveBlocks.h"
#include "tests/database/snapshot/LiveChannels.h"
#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/support/FakeBus.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/LambdaValueCopier.h"
#include "tests/support/TestSockets.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace KestruneDatabase;
using KestruneCore::ChannelType;

namespace {

// One record of one store taken through a file's life: created with a first value, changed
// to a second that the snapshot then saves, changed to a third left unsaved; read back from
// the reopened file as (current, saved).
class RoundTrip
{
public:
    // The trips are deleted through pointers to this base, and the derived class holds two
    // std::function members that have to be destroyed with it.
    virtual ~RoundTrip() = default;

    // The steps build on each other: create(), save(), changeUnsaved(), then reread() once the
    // file has been reopened. When create() returns false there is no record, and the later steps
    // must not run.
    virtual bool create() = 0;
    virtual void save() = 0;
    virtual void changeUnsaved() = 0;
    virtual std::array<double, 2> reread() = 0;

    std::string table;
    // Index 0 is the value at creation, 1 the one that save() stores, 2 the one left unsaved. The
    // saved value has to differ from the other two, or a mix-up of current and saved would go
    // unnoticed.
    std::array<double, 3> values{};
};

// Entity is the interface that the repository looks records up by, and Data the record it hands
// out. The repository is held by reference and the entity by plain pointer, so both must outlive
// the trip.
template <typename Repository, typename Entity, typename Data>
class TypedRoundTrip : public RoundTrip
{
public:
    using Set = std::function<void(Data&, double)>;
    using Get = std::function<double(const Data&)>;

    TypedRoundTrip(Repository& repository, Entity* entity, unsigned long long snapshot, Set set, Get get)
        : m_repository(repository)
        , m_entity(entity)
        , m_snapshot(snapshot)
        , m_set(std::move(set))
        , m_get(std::move(get))
    {
    }

    bool create() override
    {
        // The lambda reads values[0] when the copier runs, not when the trip is built, because
        // add() fills the values in after construction. The first value is thus part of the new
        // record and not a later edit.
        LambdaValueCopier<Entity, Data> copier([this](Entity*, Data& data) { m_set(data, values[0]); });
        // Snapshot 0 is the session's own record and comes from findOrCreateSessionData(); other
        // numbers go through createData(), which takes the snapshot.
        const std::shared_ptr<Data> record = m_snapshot == 0
            ? m_repository.findOrCreateSessionData(m_entity, &copier).lock()
            : m_repository.createData(m_entity, m_snapshot, &copier).lock();
        if (!record)
            return false;
        // This second value is set on the finished record, so save() has a real change to store.
        // For a gain trip the record goes from -1.5 to -2.5 here.
        m_set(*record, values[1]);
        return true;
    }

    void save() override { m_repository.saveSnapshotData(m_snapshot); }

    // Needs a create() that returned true, since the looked-up record is dereferenced directly. No
    // save follows, so the third value must stay apart from the saved one.
    void changeUnsaved() override { m_set(*m_repository.findData(m_entity, m_snapshot, true).lock(), values[2]); }

    std::array<double, 2> reread() override
    {
        // The last argument selects the view: true for the current values, false for the saved
        // ones.
        const std::shared_ptr<Data> current = m_repository.findData(m_entity, m_snapshot, true).lock();
        // No trip uses -1000, so a record missing from the file shows up as two failed comparisons
        // under the table's name.
        if (!current)
            return {-1000.0, -1000.0};
        // The number is copied out before the second lookup, because a lookup with false can put
        // the same record back to its saved values. Read the other way round, a gain trip could
        // give -2.5 twice instead of 4.0 and -2.5.
        const double value = m_get(*current);
        return {value, m_get(*m_repository.findData(m_entity, m_snapshot, false).lock())};
    }

private:
    Repository& m_repository;
    Entity* m_entity;
    unsigned long long m_snapshot;
    Set m_set;
    Get m_get;
};

// Every per-snapshot store of the session file on one file at the newest schema, with the
// rows that the foreign keys ask for: snapshot 3 with input channel 5 (the fixture's) and
// socket information 17 and 41.
class SnapshotTablesRoundTripTest : public SnapshotRepositoryFixture
{
protected:
    // The input, bus, control group and solo repositories share this one provider, as their
    // records all go into the Channel table and must not be given the same id. It is declared
    // ahead of them because their initialisers use it.
    std::shared_ptr<Kestrune::Database::IdentityProvider> channelIds
        = std::make_shared<Kestrune::Database::IdentityProvider>("Channel", &database);
    SqlInputRepository inputStages{&database};
    SqlEqualiserRepository equalisers{&database};
    SqlEqualiserBandRepository equaliserBands{&database};
    SqlPanRepository pans{&database};
    SqlChannelBusSendRepository busSends{&database};
    SqlGraphicEqualiserBandRepository graphicBands{&database};
    SqlInputChannelRepository inputChannels{&database, channelIds};
    SqlBusChannelRepository busChannels{&database, channelIds};
    SqlControlGroupChannelRepository groups{&database, channelIds};
    SqlSoloChannelRepository solos{&database, channelIds};
    SqlReceiverSocketRepository receivers{&database};
    SqlSenderSocketRepository senders{&database};
    SqlGraphicEqualiserRepository graphicEqualisers{&database};
    SqlInsertRepository inserts{&database};
    SqlOutputRepository outputs{&database};
    SqlValvoraRepository valvoras{&database};
    SqlMatrixBusSendRepository matrixSends{&database};
    SqlEffectRepository effects{&database};

    LiveChannels channels{&state};
    LiveBlocks blocks{&state};
    TestSockets sockets;
    FakeBus bus3{3};
    // Sockets get just a weak pointer to their information, so this list is what keeps it alive.
    std::vector<std::shared_ptr<FakeSocketInfo>> infos;
    std::vector<std::unique_ptr<QObject>> live;
    // Declared after the repositories and the owned entities, so the trips are destroyed before
    // what they point to.
    std::vector<std::unique_ptr<RoundTrip>> trips;

    // Entity and Data stand first because callers spell them out, while the rest is deduced.
    // Naming Entity also lets a pointer to a concrete class, such as the Input* from keep(),
    // convert to the interface. The default snapshot 3 is one of the fixture's parent rows.
    template <typename Entity, typename Data, typename Repository, typename Set, typename Get>
    void add(const std::string& table, Repository& repository, Entity* entity, std::array<double, 3> values, Set set,
             Get get, unsigned long long snapshot = 3)
    {
        auto trip = std::make_unique<TypedRoundTrip<Repository, Entity, Data>>(repository, entity, snapshot, set, get);
        trip->table = table;
        trip->values = values;
        trips.push_back(std::move(trip));
    }

    // Takes ownership for the length of the test and returns the typed pointer, which the list of
    // QObject pointers could not give back. Object has to derive from QObject.
    template <typename Object>
    Object* keep(std::unique_ptr<Object> object)
    {
        Object* raw = object.get();
        live.push_back(std::move(object));
        return raw;
    }

    // Gives the socket an information with this id, the id its record is stored under. The id
    // needs a SocketInfo row in the open file.
    template <typename Socket>
    Socket* bound(std::shared_ptr<Socket> socket, quint64 socketInfoId)
    {
        infos.push_back(std::make_shared<FakeSocketInfo>(socketInfoId));
        socket->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(infos.back()));
        Socket* raw = socket.get();
        heldSockets.push_back(std::move(socket));
        return raw;
    }

    std::vector<std::shared_ptr<QObject>> heldSockets;
};

// The fractional values, such as -2.5 or 0.75, are exact in binary, so they pass through float
// setters and come back equal under EXPECT_EQ. A value like 0.1 would return as a slightly
// different double.
TEST_F(SnapshotTablesRoundTripTest, EveryStoreGetsItsCurrentAndSavedValuesBackFromTheFile)
{
    using namespace KestruneCore;
    // Socket 17 serves the sender trip and 41 the receiver trip below. The repositories are
    // fixture members, so they are already registered when the file opens.
    open("INSERT INTO SocketInfo(id, socketType) VALUES (17, 2), (41, 3);");
    const Common::OscAddress address(QStringLiteral("/channel/5"));
    const std::array<double, 3> gains{-1.5, -2.5, 4.0};

    // Strip blocks of input channel 5.
    add<IInput, IInputData>(
        "Input", inputStages, keep(std::make_unique<Input>(5, 5, ChannelType::Input, &state, address, nullptr)), gains,
        [](IInputData& d, double v) { d.setTrim(float(v)); }, [](const IInputData& d) { return d.trim(); });
    // A switch has two states, so the first and third value are the same. What counts is that the
    // saved 1 differs from the current 0.
    add<IEqualiser, IEqualiserData>(
        "Equaliser", equalisers,
        keep(std::make_unique<Equaliser>(&state, 5, 5, ChannelType::Input, std::vector<IEqualiserBand*>{}, nullptr,
                                         nullptr)),
        {0, 1, 0}, [](IEqualiserData& d, double v) { d.setEnabled(v != 0); },
        [](const IEqualiserData& d) { return d.enabled() ? 1.0 : 0.0; });
    add<IEqualiserBand, Kestrune::Core::IEqualiserBandData>(
        "EqualiserBand", equaliserBands,
        keep(std::make_unique<EqualiserBand>(&state, Common::OscAddress(QStringLiteral("/channel/5/eq/band/2")), 5, 5,
                                             ChannelType::Input, 2, nullptr,
                                             std::vector<EqualiserBandType>{EqualiserBandType::Bell})),
        gains, [](Kestrune::Core::IEqualiserBandData& d, double v) { d.setGain(float(v)); },
        [](const Kestrune::Core::IEqualiserBandData& d) { return d.gain(); });
    add<Kestrune::Core::IPanner, IPanData>(
        "Pan", pans,
        keep(std::make_unique<Kestrune::Core::Panner>(&state, 5, 5, 5, ChannelType::Input,
                                                      Kestrune::Core::PanType::Channel)),
        {0.25, -0.5, 0.75}, [](IPanData& d, double v) { d.setBalance(float(v)); },
        [](const IPanData& d) { return d.balance(); });
    add<IChannelBusSend, IChannelBusSendData>(
        "ChannelBusSend", busSends,
        keep(std::make_unique<ChannelBusSend>(Common::OscAddress(QStringLiteral("/channel/5/bussend/3")), 5,
                                              ChannelType::Input, 5, &bus3, nullptr, &state)),
        gains, [](IChannelBusSendData& d, double v) { d.setGainInAuxMode(float(v)); },
        [](const IChannelBusSendData& d) { return d.gainInAuxMode(); });
    add<Kestrune::Core::IGraphicEqualiserBand, IGraphicEqualiserBandData>(
        "GraphicEqualiserBand", graphicBands,
        keep(std::make_unique<Kestrune::Core::GraphicEqualiserBand>(&state, 2, 4, 1000.0f)), gains,
        [](IGraphicEqualiserBandData& d, double v) { d.setGain(float(v)); },
        [](const IGraphicEqualiserBandData& d) { return d.gain(); });
    add<IInsert, IInsertData>(
        "InsertData", inserts, blocks.insert(5, ChannelType::Input, InsertType::PostInsert), gains,
        [](IInsertData& d, double v) { d.setReturnTrim(float(v)); },
        [](const IInsertData& d) { return d.returnTrim(); });
    add<IOutput, IOutputData>(
        "Output", outputs, blocks.output(5, ChannelType::Input), gains,
        [](IOutputData& d, double v) { d.setTrim(float(v)); }, [](const IOutputData& d) { return d.trim(); });
    add<IValvora, IValvoraData>(
        "Valvora", valvoras, blocks.valvora(5, ChannelType::Input), {5, 10, 20},
        [](IValvoraData& d, double v) { d.setDrive(float(v)); }, [](const IValvoraData& d) { return d.drive(); });

    // Channels, with rows of their own.
    add<IInputChannel, IInputChannelData>(
        "Channel/input", inputChannels, channels.input(8), gains,
        [](IInputChannelData& d, double v) { d.setGain(float(v)); },
        [](const IInputChannelData& d) { return d.gain(); });
    add<IBusChannel, IBusChannelData>(
        "Channel/bus", busChannels, channels.bus(2), {0, 1, 2},
        [](IBusChannelData& d, double v) { d.setBusMode(static_cast<BusMode>(int(v))); },
        [](const IBusChannelData& d) { return static_cast<int>(d.busMode()); });
    add<IControlGroupChannel, IControlGroupChannelData>(
        "Channel/control group", groups, channels.group(3), gains,
        [](IControlGroupChannelData& d, double v) { d.setGain(float(v)); },
        [](const IControlGroupChannelData& d) { return d.gain(); });
    // The one trip on snapshot 0, so it takes the session path in create() and needs its own
    // expectation at the end.
    add<ISoloChannel, ISoloChannelData>(
        "Channel/solo", solos, channels.solo(1), gains, [](ISoloChannelData& d, double v) { d.setGain(float(v)); },
        [](const ISoloChannelData& d) { return d.gain(); }, 0);

    // Sockets, graphic equalisers, matrix sends and effects.
    add<IReceiverSocket, IReceiverSocketData>(
        "ReceiverSocket", receivers, bound(sockets.receiver("41", 1, 1), 41), {17, 42, 43},
        [](IReceiverSocketData& d, double v) { d.setRoutedSocketId(static_cast<unsigned long long>(v)); },
        [](const IReceiverSocketData& d) { return double(d.routedSocketId()); });
    add<ISenderSocket, ISenderSocketData>(
        "SenderSocket", senders, bound(sockets.sender("17", 1, 1), 17), {20, 48, 96},
        [](ISenderSocketData& d, double v) { d.setFrequency(int(v)); },
        [](const ISenderSocketData& d) { return d.frequency(); });
    add<IGraphicEqualiser, IGraphicEqualiserData>(
        "GraphicEqualiser", graphicEqualisers, blocks.graphicEqualiser(2), gains,
        [](IGraphicEqualiserData& d, double v) { d.setOutputTrim(float(v)); },
        [](const IGraphicEqualiserData& d) { return d.outputTrim(); });
    add<IMatrixBusSend, IMatrixBusSendData>(
        "MatrixBusSend", matrixSends, blocks.matrixBusSend(3, 7), gains,
        [](IMatrixBusSendData& d, double v) { d.setGain(float(v)); },
        [](const IMatrixBusSendData& d) { return d.gain(); });
    add<IEffect, IEffectData>(
        "Effect", effects, blocks.effect(3), {0.25, 0.5, 0.75}, [](IEffectData& d, double v) { d.setOffset(float(v)); },
        [](const IEffectData& d) { return d.offset(); });
    // One trip for each of the eighteen repositories above. A new store needs its own add() call
    // and a higher number here.
    ASSERT_EQ(trips.size(), 18u);

    // Each step runs over all stores before the next begins, so the records lie in the file side
    // by side while others are saved and changed. The assertion ends the test before a later step
    // could use a missing record.
    for (const auto& trip : trips)
        ASSERT_TRUE(trip->create()) << trip->table;
    for (const auto& trip : trips)
        trip->save();
    for (const auto& trip : trips)
        trip->changeUnsaved();
    // Closing writes the statements still queued, including the unsaved third values. reopen()
    // then goes back to the same path, whereas open() would start a new file with a new name.
    close();
    reopen();

    for (const auto& trip : trips) {
        SCOPED_TRACE(trip->table);
        const std::array<double, 2> reread = trip->reread();
        // For the Input trip this expects 4.0 as current and -2.5 as saved; for the solo trip 4.0
        // both times.
        EXPECT_EQ(reread[0], trip->values[2]);
        // The solo channel's session record saves every value as it is set.
        EXPECT_EQ(reread[1], trip->table == "Channel/solo" ? trip->values[2] : trip->values[1]);
    }
}

} // namespace
