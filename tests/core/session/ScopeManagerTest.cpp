/*
 * Puts questions to the scope manager about whether a recall may load a given piece of data. For a
 * channel it asks the global record of the channel's kind first and the safe record of that one
 * channel only if the global one allows it; a few questions are refused whatever the records say.
 * Fake repositories supply the records and log the lookups, so the tests can check which records
 * were asked for as well as the answer. Mind the opposite senses: a channel flag that is false
 * protects the data, while an object record protects when its enabled is true.
 */
#include "tests/core/session/SessionFixture.h"

#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IMatrixBusSend.h"
#include "core/effects/IEffect.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/session/ScopeManager.h"
#include "core/session/ScopeRecordCache.h"
#include "tests/support/FakeChannelScopeRepository.h"
#include "tests/support/FakeScopeRepository.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using KestruneCore::BusMode;
using KestruneCore::ChannelType;
using KestruneCore::ScopeChannelType;
using KestruneCore::ScopeObjectType;
using Flag = FakeChannelScopeRepository::Key;

namespace {

// Passed with each question. The fakes keep their records by kind and number, not by snapshot, so
// this value selects nothing among them.
constexpr quint64 Snapshot = 12;

// Adds the two fake repositories and a manager to the session of the base fixture. The helpers
// hand out references to the records themselves, so a flag set in a test is what the manager reads
// at its next question.
class ScopeManagerTest : public SessionFixture
{
protected:
    ScopeManagerTest()
    {
        // The manager knows a bus's mode only through this registration; without it every bus
        // would be treated as aux.
        for (KestruneCore::IBusChannel* bus : session->busChannels())
            manager.registerBusChannel(bus);
    }

    // Loads before reading, so that the record is there for at(), which throws on a missing key.
    // The load goes through the repository like those of the manager, so tests that count lookups
    // clear the log after using this helper.
    FakeChannelLoadScopeData& global(ScopeChannelType kind)
    {
        channelScopes->loadChannelGlobalScope(kind);
        return *channelScopes->globals.at(kind);
    }
    // The number is the channel number within its kind, not the index in the session's list.
    FakeChannelLoadScopeData& safe(ScopeChannelType kind, quint16 number)
    {
        channelScopes->loadChannelSafeScope(kind, number);
        return *channelScopes->safes.at({kind, number});
    }
    FakeLoadScope& objectGlobal(ScopeObjectType kind)
    {
        objectScopes->loadGlobalScope(kind);
        return *objectScopes->globals.at(kind);
    }
    // The identifier is the object's own number, such as an effect number or a matrix input
    // number.
    FakeLoadScope& objectSafe(ScopeObjectType kind, quint64 identifier)
    {
        objectScopes->loadSafeScope(kind, identifier);
        return *objectScopes->safes.at({kind, identifier});
    }

    KestruneCore::IInputChannel* input(int index) const { return session->inputChannels().at(index); }
    KestruneCore::IBusChannel* bus(int index) const { return session->busChannels().at(index); }

    std::shared_ptr<FakeChannelScopeRepository> channelScopes = std::make_shared<FakeChannelScopeRepository>();
    std::shared_ptr<FakeScopeRepository> objectScopes = std::make_shared<FakeScopeRepository>();
    // Declared after the repositories it is built from, and so destroyed before them. The
    // session's objects belong to the base class and outlive it.
    KestruneCore::ScopeManager manager{channelScopes, objectScopes};
};

} // namespace

// With untouched records the answer is yes, so the refusals in the second list cannot come from a
// record; they are fixed in the manager. A question added to the manager belongs in one of the two
// lists.
TEST_F(ScopeManagerTest, DefaultRecordsLetEverythingThroughButTheFixedRefusals)
{
    auto* in = input(0);
    auto* group = session->controlGroupChannels().at(0);
    auto* effect = session->effects().at(0);
    auto* geq = session->graphicEqualisers()->graphicEq(0);
    // Each question is wrapped in a function so that one loop can ask them and name the one that
    // fails. The functions capture by reference and are called while those locals are still alive.
    // Some questions pass an object and others a channel type with a number, and both ways have to
    // reach the same kind of answer.
    const std::vector<std::pair<const char*, std::function<bool()>>> allowed{
        {"input", [&] { return manager.dataLoadingIsEnabledFor(in->input(), Snapshot); }},
        {"trim", [&] { return manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot); }},
        {"delay", [&] { return manager.dataLoadingIsEnabledForInputDelay(in->input(), Snapshot); }},
        {"balance", [&] { return manager.dataLoadingIsEnabledForInputBalanceAndWidth(in->input(), Snapshot); }},
        {"valvora", [&] { return manager.dataLoadingIsEnabledFor(in->valvora(), Snapshot); }},
        {"output", [&] { return manager.dataLoadingIsEnabledFor(in->output(), Snapshot); }},
        {"insertA", [&] { return manager.dataLoadingIsEnabledFor(in->insertA(), Snapshot); }},
        {"equaliser", [&] { return manager.dataLoadingIsEnabledFor(in->equaliser(), Snapshot); }},
        {"band", [&] { return manager.dataLoadingIsEnabledFor(in->equaliser()->band(0), Snapshot); }},
        {"filter", [&] { return manager.dataLoadingIsEnabledFor(in->equaliser()->passband(), Snapshot); }},
        {"panner", [&] { return manager.dataLoadingIsEnabledFor(in->panner(), Snapshot); }},
        {"keyed", [&] { return manager.dataLoadingIsEnabledFor(in->keyedDynamics(), Snapshot); }},
        {"multiband", [&] { return manager.dataLoadingIsEnabledFor(in->multiBandDynamics(), Snapshot); }},
        {"processor", [&] { return manager.dataLoadingIsEnabledFor(in->keyedDynamics()->processor(), Snapshot); }},
        {"send", [&] { return manager.dataLoadingIsEnabledFor(in->busSends()->at(0), Snapshot); }},
        {"inputChannel", [&] { return manager.dataLoadingIsEnabledFor(in, Snapshot); }},
        {"busChannel", [&] { return manager.dataLoadingIsEnabledFor(bus(0), Snapshot); }},
        {"groupChannel", [&] { return manager.dataLoadingIsEnabledFor(group, Snapshot); }},
        {"name",
         [&] { return manager.dataLoadingIsEnabledForChannelName(static_cast<KestruneCore::IChannel*>(in), Snapshot); }},
        {"groupName", [&] { return manager.dataLoadingIsEnabledForChannelName(group, Snapshot); }},
        {"members", [&] { return manager.dataLoadingIsEnabledForControlGroupMembers(group, Snapshot); }},
        {"stereo", [&] { return manager.dataLoadingIsEnabledForChannelStereo(in, Snapshot); }},
        {"amm", [&] { return manager.dataLoadingIsEnabledForChannelAmm(in, Snapshot); }},
        {"gain", [&] { return manager.dataLoadingIsEnabledForChannelGain(in, Snapshot); }},
        {"mute", [&] { return manager.dataLoadingIsEnabledForChannelMute(in, Snapshot); }},
        {"busMode", [&] { return manager.dataLoadingIsEnabledForBusMode(bus(0), Snapshot); }},
        {"inputRoute",
         [&] { return manager.dataLoadingIsEnabledForChannelInputRoute(ChannelType::Input, 1, Snapshot); }},
        {"preInsert",
         [&] { return manager.dataLoadingIsEnabledForPreProcessingInsert(ChannelType::Input, 1, Snapshot); }},
        {"postInsert",
         [&] { return manager.dataLoadingIsEnabledForPostProcessingInsert(ChannelType::Bus, 1, Snapshot); }},
        {"keyedByNumber",
         [&] { return manager.dataLoadingIsEnabledForKeyedDynamics(ChannelType::Master, 25, Snapshot); }},
        {"directOuts", [&] { return manager.dataLoadingIsEnabledForDirectOuts(ChannelType::Matrix, 2, Snapshot); }},
        {"matrixInput", [&] { return manager.dataLoadingIsEnabledForMatrixInput(1, Snapshot); }},
        {"matrixInputObject",
         [&] { return manager.dataLoadingIsEnabledFor(session->matrixInputs().at(0)->matrixBusSends().at(0), Snapshot); }},
        {"effect", [&] { return manager.dataLoadingIsEnabledFor(effect, Snapshot); }},
        {"geq", [&] { return manager.dataLoadingIsEnabledFor(geq, Snapshot); }},
        {"crossfade", [&] { return manager.crossfadeEnabled(in, Snapshot); }},
    };
    for (const auto& [name, ask] : allowed)
        EXPECT_TRUE(ask()) << name;

    // The records allow everything here as well, which is why a no can be put down to the manager
    // alone.
    const std::vector<std::pair<const char*, std::function<bool()>>> refused{
        {"solo", [&] { return manager.dataLoadingIsEnabledFor(session->soloChannels().at(0), Snapshot); }},
        {"soloBus", [&] { return manager.dataLoadingIsEnabledForChannelSoloBus(in, Snapshot); }},
        {"gangs", [&] { return manager.dataLoadingIsEnabledForGangs(in, Snapshot); }},
        {"groupMode", [&] { return manager.dataLoadingIsEnabledForControlGroupMode(group, Snapshot); }},
        {"eqDynamicsOrder", [&] { return manager.dataLoadingIsEnabledForEqDynamicsOrder(in, Snapshot); }},
        {"gainTracking", [&] { return manager.dataLoadingIsEnabledForInputGainTracking(in->input(), Snapshot); }},
        {"geqGang", [&] { return manager.dataLoadingIsEnabledForGraphicEqualiserGang(geq, Snapshot); }},
        {"tapTempo", [&] { return manager.dataLoadingIsEnabledForDelayTapTempoEnabled(effect, Snapshot); }},
    };
    for (const auto& [name, ask] : refused)
        EXPECT_FALSE(ask()) << name;
}

// Data is loaded only if the global flag and the channel's own flag both allow it. The first half
// closes the global flag with the safes open, the second opens it and closes one safe.
TEST_F(ScopeManagerTest, GlobalFlagOverridesEverySafe)
{
    global(ScopeChannelType::Input).flags[FakeChannelLoadScopeData::InputTrimData] = false;
    for (auto* channel : session->inputChannels())
        EXPECT_FALSE(manager.dataLoadingIsEnabledForInputTrim(channel->input(), Snapshot));

    // Has to be opened again first, since a closed global flag would refuse every input and hide
    // the effect of the safe.
    global(ScopeChannelType::Input).flags[FakeChannelLoadScopeData::InputTrimData] = true;
    // One channel's safe, so its neighbour input(1) must still be let through.
    safe(ScopeChannelType::Input, input(2)->channelNumber()).flags[FakeChannelLoadScopeData::InputTrimData] = false;
    EXPECT_TRUE(manager.dataLoadingIsEnabledForInputTrim(input(1)->input(), Snapshot));
    EXPECT_FALSE(manager.dataLoadingIsEnabledForInputTrim(input(2)->input(), Snapshot));
}

// The two records of a channel are grouped differently. The global side joins the master with the
// group buses and separates aux buses by mode, while the safe side keeps the master apart and
// files buses of either mode under Bus with their number.
TEST_F(ScopeManagerTest, ChannelKindsMapToTheirGlobalAndSafeRecords)
{
    auto* master = session->masterChannel();
    auto* groupBus = bus(0);
    auto* auxBus = bus(1);
    groupBus->setBusMode(BusMode::Group);
    auxBus->setBusMode(BusMode::Aux);
    // Drops whatever the setup may have logged, so that the positions below match the order of the
    // questions.
    channelScopes->globalQueries.clear();
    channelScopes->safeQueries.clear();

    // The answers do not matter here, only the lookups they cause. The default global records
    // allow loading, so each question goes on to a safe lookup.
    manager.dataLoadingIsEnabledForChannelMute(master, Snapshot);
    manager.dataLoadingIsEnabledForChannelMute(groupBus, Snapshot);
    manager.dataLoadingIsEnabledForChannelMute(auxBus, Snapshot);
    manager.dataLoadingIsEnabledForChannelMute(session->soloChannels().at(0), Snapshot);
    EXPECT_EQ(channelScopes->globalQueries,
              (std::vector<ScopeChannelType>{ScopeChannelType::GroupBusesAndMaster,
                                             ScopeChannelType::GroupBusesAndMaster, ScopeChannelType::AuxBuses,
                                             ScopeChannelType::Other}));
    EXPECT_EQ(channelScopes->safeQueries[0], (Flag{ScopeChannelType::Master, master->channelNumber()}));
    EXPECT_EQ(channelScopes->safeQueries[1], (Flag{ScopeChannelType::Bus, groupBus->channelNumber()}));
    // Index 3 is the fourth question, the solo channel, which has no kind of its own and falls
    // under Other.
    EXPECT_EQ(channelScopes->safeQueries[3].first, ScopeChannelType::Other);

    // A bus that was never registered counts as aux.
    KestruneCore::ScopeManager fresh{channelScopes, objectScopes};
    channelScopes->globalQueries.clear();
    // The bus is in group mode, yet this manager looks under AuxBuses, so the mode is not read
    // from the bus at the time of the question.
    fresh.dataLoadingIsEnabledForChannelMute(groupBus, Snapshot);
    EXPECT_EQ(channelScopes->globalQueries, std::vector<ScopeChannelType>{ScopeChannelType::AuxBuses});
}

// A cache object opens a span, ended by its destructor, in which a record found once is used again
// without asking the repository. It keeps the record and not the answer, so an edit made meanwhile
// still counts. It serves only the thread it was opened on.
TEST_F(ScopeManagerTest, WhileARecordCacheIsOpenEachRecordIsLookedUpOnceAndItsFlagsStayLive)
{
    auto* in = input(4);
    auto* groupBus = bus(0);
    // Starts as aux, so that the change to group further down asks for a second kind of record.
    groupBus->setBusMode(BusMode::Aux);
    channelScopes->globalQueries.clear();
    channelScopes->safeQueries.clear();
    {
        const KestruneCore::ScopeRecordCache cache;
        // A cache opened inside another must not make the manager look up records again.
        const KestruneCore::ScopeRecordCache nested;
        for (int question = 0; question < 3; ++question) {
            EXPECT_TRUE(manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot));
            EXPECT_TRUE(manager.dataLoadingIsEnabledForChannelMute(in, Snapshot));
        }
        // Six questions, three rounds of two, cost one global and one safe lookup, since trim and
        // mute are flags of the same two records.
        EXPECT_EQ(channelScopes->globalQueries.size(), 1u);
        EXPECT_EQ(channelScopes->safeQueries.size(), 1u);

        // A flag changed meanwhile (a user's edit) is read at the next question.
        channelScopes->safes.at({ScopeChannelType::Input, in->channelNumber()})
            ->flags[FakeChannelLoadScopeData::InputTrimData] = false;
        EXPECT_FALSE(manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot));
        // Only the trim flag was changed; mute comes from the same record and is still allowed.
        EXPECT_TRUE(manager.dataLoadingIsEnabledForChannelMute(in, Snapshot));

        // A global refusal still answers before the safe is looked up: no safe is made for it.
        channelScopes->safeQueries.clear();
        global(ScopeChannelType::Matrix).flags[FakeChannelLoadScopeData::ChannelMuteData] = false;
        // The helper has just loaded the record itself and been logged for it. It does so without
        // the manager, so the manager's first matrix question still needs a lookup of its own.
        channelScopes->globalQueries.clear();
        auto* matrix = session->matrixChannels().at(0);
        EXPECT_FALSE(manager.dataLoadingIsEnabledForChannelMute(matrix, Snapshot));
        // Looking up a safe can create it, so a refusal from the global record has to come first.
        EXPECT_TRUE(channelScopes->safeQueries.empty());
        EXPECT_EQ(channelScopes->globalQueries.size(), 1u);

        // The global record follows the bus's mode as it changes within the copy.
        channelScopes->globalQueries.clear();
        manager.dataLoadingIsEnabledForChannelMute(groupBus, Snapshot);
        groupBus->setBusMode(BusMode::Group);
        manager.dataLoadingIsEnabledForChannelMute(groupBus, Snapshot);
        // Two lookups for one bus: the cache holds records by kind, and after the change of mode
        // the bus needs another kind. A cache that tied the record to the bus would go on using
        // the aux one.
        EXPECT_EQ(channelScopes->globalQueries,
                  (std::vector<ScopeChannelType>{ScopeChannelType::AuxBuses, ScopeChannelType::GroupBusesAndMaster}));
    }

    // Closed: every question goes to the repository again.
    channelScopes->globalQueries.clear();
    channelScopes->safeQueries.clear();
    // Still refused, because the edit was made in the record and not in the cache that has closed.
    // The global flag allows trim, so both questions go on to the safe and each is counted twice
    // below.
    EXPECT_FALSE(manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot));
    EXPECT_FALSE(manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot));
    EXPECT_EQ(channelScopes->globalQueries.size(), 2u);
    EXPECT_EQ(channelScopes->safeQueries.size(), 2u);

    // A cache open on another thread keeps nothing for this one.
    const KestruneCore::ScopeRecordCache cache;
    channelScopes->safeQueries.clear();
    // The new thread has no cache of its own, so its question goes to the repository and must not
    // fill the one opened here.
    std::thread other([&] { EXPECT_FALSE(manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot)); });
    // Joined before the next question, so the two threads never use the fake's log at the same
    // time.
    other.join();
    manager.dataLoadingIsEnabledForInputTrim(in->input(), Snapshot);
    // One lookup from the other thread and one from this one. A cache shared between them would
    // have left a single lookup.
    EXPECT_EQ(channelScopes->safeQueries.size(), 2u);
}

// A block is judged by the flag for its role, which depends on where it sits: a panner in a send
// follows the send, and a passband follows the processor it belongs to. The flags are closed one
// after another and stay closed, so each step checks a block whose flag has just changed against
// one that is still open.
TEST_F(ScopeManagerTest, BlocksFollowTheFlagOfTheirKind)
{
    auto* in = input(0);
    // A reference to the stored record, so the assignments below take effect at the next question.
    auto& own = safe(ScopeChannelType::Input, in->channelNumber());
    KestruneCore::IChannelBusSend* auxSend = nullptr;
    KestruneCore::IChannelBusSend* groupSend = nullptr;
    // Makes sure the input has a group send as well as an aux send to choose from.
    bus(3)->setBusMode(BusMode::Group);
    for (quint16 i = 0; i < in->busSends()->count(); ++i) {
        auto* send = in->busSends()->at(i);
        (send->isSendingToGroupBus() ? groupSend : auxSend) = send;
    }
    // Both are dereferenced or handed over below, so the session has to offer one of each.
    ASSERT_NE(auxSend, nullptr);
    ASSERT_NE(groupSend, nullptr);

    own.flags[FakeChannelLoadScopeData::BusGroupSendData] = false;
    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(groupSend, Snapshot));
    EXPECT_TRUE(manager.dataLoadingIsEnabledFor(auxSend, Snapshot));

    own.flags[FakeChannelLoadScopeData::BusAuxSendData] = false;
    // Goes by the flag for aux sends, as the panner is part of that send. PanData covers the
    // channel's own panner alone.
    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(auxSend->panner(), Snapshot)) << "a send's panner";
    EXPECT_TRUE(manager.dataLoadingIsEnabledFor(in->panner(), Snapshot)) << "the channel's panner";

    own.flags[FakeChannelLoadScopeData::KeyedDynamicsData] = false;
    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(in->keyedDynamics()->passband(), Snapshot));
    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(in->keyedDynamics()->processor(), Snapshot));
    // The same type of block as two lines above, but owned by the equaliser, so it follows
    // FilterData.
    EXPECT_TRUE(manager.dataLoadingIsEnabledFor(in->equaliser()->passband(), Snapshot));
    own.flags[FakeChannelLoadScopeData::FilterData] = false;
    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(in->equaliser()->passband(), Snapshot));

    own.flags[FakeChannelLoadScopeData::PreInsertData] = false;
    // The insert may stand before or after the processing, and the expected answer is worked out
    // from that: refused for a pre insert, allowed otherwise, since PostInsertData is still true.
    EXPECT_EQ(manager.dataLoadingIsEnabledFor(in->insertA(), Snapshot),
              in->insertA()->insertType() != KestruneCore::InsertType::PreInsert);
}

// Effects carry their safe state themselves as well as in a record, and the two are kept alike in
// both directions. Asking the manager takes the record's state into the effect; changing a
// registered effect writes its state to the record.
TEST_F(ScopeManagerTest, ObjectSafesAreTakenIntoTheObjectAndWrittenBack)
{
    auto* effect = session->effects().at(1);
    auto* other = session->effects().at(2);
    objectSafe(ScopeObjectType::Effects, effect->effectNumber()).enabled = true;

    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(effect, Snapshot));
    // The effect was never told directly; the question before this line brought the state over
    // from the record.
    EXPECT_TRUE(effect->safeEnabled());
    EXPECT_TRUE(manager.dataLoadingIsEnabledFor(other, Snapshot));

    // Here enabled means protected, so this closes all effects at once.
    objectGlobal(ScopeObjectType::Effects).enabled = true;
    EXPECT_FALSE(manager.dataLoadingIsEnabledFor(other, Snapshot));
    EXPECT_FALSE(other->safeEnabled()) << "the global record protects without touching the safe";

    // Registering connects the manager to the effect's safe signal, without which the next line
    // would not reach the record.
    manager.registerEffect(other);
    other->enableSafe(true);
    EXPECT_TRUE(objectSafe(ScopeObjectType::Effects, other->effectNumber()).enabled);
}

// An object may outlive the manager it was registered with (a new session's manager takes over):
// its safe flag then calls into no manager that has gone.
TEST_F(ScopeManagerTest, AnObjectOutlivingTheManagerKeepsNoCallIntoIt)
{
    auto* effect = session->effects().at(3);
    // Called with null for receiver and slot, disconnect removes every connection to the signal
    // and returns whether there was one. False here means none existed beforehand, so the check at
    // the end can only concern the manager made below.
    ASSERT_FALSE(QObject::disconnect(effect, &KestruneCore::CoreObject::safeEnabledChanged, nullptr, nullptr));
    // A second manager on the heap, sharing the repositories, so that it can be destroyed while
    // the effect lives on.
    auto gone = std::make_unique<KestruneCore::ScopeManager>(channelScopes, objectScopes);
    gone->registerEffect(effect);
    effect->enableSafe(true);
    // Shows that the connection worked while the manager was alive; otherwise finding none
    // afterwards would prove nothing.
    ASSERT_TRUE(objectSafe(ScopeObjectType::Effects, effect->effectNumber()).enabled);

    gone.reset();
    EXPECT_FALSE(QObject::disconnect(effect, &KestruneCore::CoreObject::safeEnabledChanged, nullptr, nullptr))
        << "a connection to the object outlived the manager";
}

TEST_F(ScopeManagerTest, CrossfadeAndMatrixInputFollowTheirRecords)
{
    objectGlobal(ScopeObjectType::Crossfades).enabled = true;
    // The global record settles the answer, even with null in place of a channel.
    EXPECT_FALSE(manager.crossfadeEnabled(nullptr, Snapshot));

    // Matrix inputs are told apart by number, so input 4 stays open until the global record closes
    // it too.
    objectSafe(ScopeObjectType::MatrixInputs, 3).enabled = true;
    EXPECT_FALSE(manager.dataLoadingIsEnabledForMatrixInput(3, Snapshot));
    EXPECT_TRUE(manager.dataLoadingIsEnabledForMatrixInput(4, Snapshot));
    objectGlobal(ScopeObjectType::MatrixInputs).enabled = true;
    EXPECT_FALSE(manager.dataLoadingIsEnabledForMatrixInput(4, Snapshot));
}

namespace {

// A sender whose stored routing the snapshot being recalled leaves alone.
class RoutingRefusingSender : public KestruneCore::SenderSocket
{
public:
    using SenderSocket::SenderSocket;
    // Ignores the snapshot number, so the refusal holds whichever snapshot is asked about.
    bool routingIsAllowedOnSnapshotLoad(unsigned long long) const override { return false; }
};

} // namespace

// Whether a receiver is recalled also depends on the sender it is routed from: if that sender
// keeps its routing, the receiver is left alone. Nothing is changed in the records, so the one
// refusal comes from the sender.
TEST_F(ScopeManagerTest, AReceiverRoutedFromASenderThatKeepsItsRoutingIsNotRecalled)
{
    // Declared first, because the sender built below is given a pointer to its state and must be
    // gone before it.
    TestSockets sockets;
    const auto receiver = sockets.receiver(QStringLiteral("out"), 1, 1);
    const auto allowing = sockets.sender(QStringLiteral("in"), 2, 2);
    const auto refusing = std::make_shared<RoutingRefusingSender>(
        &sockets.state, sockets.audio, Common::OscAddress("/io/test/input/refusing"), 3,
        Kestrune::SocketType::LocalAnalogInput, 3, nullptr, Kestrune::Core::SocketMode::Mono,
        Kestrune::Core::DataLoadScope::Recalled);
    const struct
    {
        const char* routedFrom;
        std::shared_ptr<KestruneCore::ISenderSocket> sender;
        bool recalled;
    } cases[]{{"nothing", nullptr, true}, {"an allowing sender", allowing, true}, {"a refusing sender", refusing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routedFrom);
        // The same receiver is used for each case, so every round replaces the route of the one
        // before.
        receiver->setAudioSource(c.sender);
        // Confirms that the route was taken, null included, before the manager is asked; otherwise
        // the answer might belong to the previous sender.
        ASSERT_EQ(receiver->routedSocket().lock(), c.sender);
        // The cast chooses the overload for receivers, as dataLoadingIsEnabledFor exists for many
        // types.
        EXPECT_EQ(manager.dataLoadingIsEnabledFor(static_cast<KestruneCore::IReceiverSocket*>(receiver.get()), Snapshot),
                  c.recalled);
    }
}
