/*
 * Checks how output sockets handle trim, routes, identity, control mode, copying and resets, for
 * local, exo card and internal receivers. The fixture builds sockets on one fake console state and
 * on recorders that note what is sent to the audio side as text. Signals of local sockets go into
 * a shared log, which tests clear after their set-up and then compare. Socket information is bound
 * through weak pointers, so the fixture keeps the records alive.
 */
#include "core/console/Meter.h"
#include "core/io/ExoReceiverSocket.h"
#include "core/io/HardwareSocket.h"
#include "core/io/InternalReceiverSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/ReceiverSocket.h"
#include "core/io/SenderSocket.h"
#include "core/io/SignalGeneratorSenderSocket.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSocketRouteController.h"
#include "tests/support/SocketEventLog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Common::OscAddress;
using EMS::ConsoleMessage;
using Kestrune::SocketType;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::DeviceType;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketControlMode;
using Kestrune::Core::SocketCopyScope;
using Kestrune::Core::SocketMode;
using namespace KestruneCore;

namespace {

// Fixture whose helpers create sockets with fixed numbers and addresses; a test passes only the
// values it is about. The sockets hold a pointer to the fixture's state and must not outlive it.
class ReceiverSocketTest : public ::testing::Test
{
protected:
    // The socket number given here is 4, which the socket reports until a record is bound. Only
    // these sockets are watched, so the log never shows signals of exo sockets or senders.
    std::shared_ptr<ReceiverSocket> local(SocketType type, unsigned int hardwareId = 7,
                                          DataLoadScope scope = DataLoadScope::Recalled)
    {
        auto socket = std::make_shared<ReceiverSocket>(&state, audio, routes, OscAddress("/io/local/output/7"),
                                                       hardwareId, type, 4, nullptr, SocketMode::Mono, scope);
        socket->setObjectName("R");
        // The name must be set first, since the log uses it as prefix. A later rename does not
        // reach the log: a headphone socket renamed to H below still logs as R.
        events.watch(socket.get());
        return socket;
    }
    // Hardware id 3 is what the conformance test compares against. The slot flag alone changes
    // between the two slots; the address stays the same.
    std::shared_ptr<ExoReceiverSocket> exo(SocketType type, bool secondSlot = false)
    {
        return std::make_shared<ExoReceiverSocket>(&state, audio, routes, OscAddress("/io/exo/1/output/3"), 3, type, 3,
                                                   nullptr, SocketMode::Mono, secondSlot, DataLoadScope::Recalled);
    }
    // Shares the fixture's console state with the receivers, so a reset sent through that state
    // concerns it too.
    std::shared_ptr<SenderSocket> sender(DataLoadScope scope = DataLoadScope::Recalled)
    {
        auto socket = std::make_shared<SenderSocket>(&state, audio, OscAddress("/io/local/input/1"), 1,
                                                     SocketType::MicLineInput, 1, nullptr, SocketMode::Mono, scope);
        socket->setObjectName("S");
        return socket;
    }
    std::shared_ptr<FakeSocketInfo> record(quint64 id = 40)
    {
        auto info = std::make_shared<FakeSocketInfo>(id);
        // Keeps the record alive beyond the caller's own pointer. A test that wants the record to
        // expire must therefore clear this list as well.
        records.push_back(info);
        return info;
    }
    static void bind(IReceiverSocket& socket, const std::shared_ptr<FakeSocketInfo>& info)
    {
        socket.setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(info));
    }

    QStringList log;
    // Writes into log by reference, so log has to be declared before it.
    SocketEventLog events{log};
    FakeConsoleState state;
    std::vector<std::shared_ptr<FakeSocketInfo>> records;
    std::shared_ptr<RecordingAudioSocketController> audio = std::make_shared<RecordingAudioSocketController>();
    std::shared_ptr<RecordingSocketRouteController> routes = std::make_shared<RecordingSocketRouteController>();
};

TEST_F(ReceiverSocketTest, OnlyHeadphoneOutputsKeepAndSendATrim)
{
    auto headphone = local(SocketType::HeadphoneOutput, 0x10007);
    // 20 lies above the upper limit of 10 and is cut to it; further down, -400 is raised to the
    // lower limit of -150.
    headphone->setTrim(20.0f);
    EXPECT_FLOAT_EQ(headphone->trim(), 10.0f);
    // The hardware id cut to 16 bits, the socket type, the clamped trim.
    EXPECT_EQ(audio->calls, QStringList{"trim(7, 4, 10)"});
    headphone->setTrim(-400.0f);
    EXPECT_FLOAT_EQ(headphone->trim(), -150.0f);
    // Only 0.0005 away from the current -150, which counts as unchanged: the log below has two
    // entries, not three.
    headphone->setTrim(-149.9995f);
    EXPECT_EQ(log, (QStringList{"R.trimChanged(10)", "R.trimChanged(-150)"}));

    auto analog = local(SocketType::LocalAnalogOutput);
    log.clear();
    audio->calls.clear();
    // A socket that is not a headphone output ignores the value but still sends the signal,
    // carrying the -150 it continues to report.
    analog->setTrim(5.0f);
    EXPECT_EQ(log, QStringList{"R.trimChanged(-150)"});
    EXPECT_FLOAT_EQ(analog->trim(), -150.0f);
    EXPECT_TRUE(audio->calls.isEmpty());

    // A card's read-only headphone output keeps the value but sends nothing.
    auto card = exo(SocketType::HeadphoneOutput);
    auto info = record();
    info->mode = SocketControlMode::ReadOnly;
    bind(*card, info);
    card->setTrim(-20.0f);
    EXPECT_FLOAT_EQ(card->trim(), -20.0f);
    EXPECT_TRUE(audio->calls.isEmpty());
}

TEST_F(ReceiverSocketTest, LoadScopeFollowsTheKindAndTheRoutedSender)
{
    // Created with the Recalled scope, yet a headphone output reports NotStored: its kind
    // overrides the value passed in.
    EXPECT_EQ(local(SocketType::HeadphoneOutput)->loadScope(), DataLoadScope::NotStored);

    auto recalled = local(SocketType::LocalAnalogOutput);
    EXPECT_EQ(recalled->loadScope(), DataLoadScope::Recalled);
    auto sessionOnly = sender(DataLoadScope::SessionOnly);
    // A recalled receiver takes on a restriction from its sender. Once a recalled sender replaces
    // it, the scope is Recalled again, so the answer follows the current route.
    recalled->setAudioSource(sessionOnly);
    EXPECT_EQ(recalled->loadScope(), DataLoadScope::SnapshotNotRecalled);
    auto recalledSender = sender();
    recalled->setAudioSource(recalledSender);
    EXPECT_EQ(recalled->loadScope(), DataLoadScope::Recalled);

    // A receiver that is SessionOnly itself keeps that stricter scope; the same sender does not
    // turn it into SnapshotNotRecalled.
    auto notRecalled = local(SocketType::LocalAnalogOutput, 8, DataLoadScope::SessionOnly);
    notRecalled->setAudioSource(sessionOnly);
    EXPECT_EQ(notRecalled->loadScope(), DataLoadScope::SessionOnly);
}

TEST_F(ReceiverSocketTest, InternalReceiversAddressTheirOwnersChannelModule)
{
    // One row: the kind of internal socket and the module port and band it must report.
    struct Case
    {
        InternalSocketType type;
        int modulePort;
        quint8 band;
    };
    // Three kinds share the insert module and differ by band alone: 0 for PreInsert, 1 for
    // PostInsert, 2 for RecordingInsert. Kinds without a module of their own report 0 for both,
    // and so does the value 14, which has no name.
    const Case cases[] = {
        {InternalSocketType::ChannelInput, ConsoleMessage::InputModule, 0},
        {InternalSocketType::ChannelOutput, ConsoleMessage::OutputModule, 0},
        {InternalSocketType::PreInsert, ConsoleMessage::InsertModule, 0},
        {InternalSocketType::PostInsert, ConsoleMessage::InsertModule, 1},
        {InternalSocketType::SideChain, ConsoleMessage::DynamicsModule, 3},
        {InternalSocketType::GraphicEq, 0, 0},
        {InternalSocketType::Effect, 0, 0},
        {InternalSocketType::SpectrumAnalyzer, 0, 0},
        {InternalSocketType::Solo, ConsoleMessage::InputModule, 0},
        {InternalSocketType::MatrixInput, 0, 0},
        {InternalSocketType::SignalGenerator, 0, 0},
        {InternalSocketType::FixedOutput, ConsoleMessage::OutputModule, 0},
        {InternalSocketType::RecordingInsert, ConsoleMessage::InsertModule, 2},
        {InternalSocketType::Equaliser, ConsoleMessage::EqModule, 0},
        {static_cast<InternalSocketType>(14), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // No owner is passed, so module port and band must follow from the kind alone, without
        // reading the owner.
        InternalReceiverSocket socket(&state, audio, routes, c.type, OscAddress("/x"), nullptr, nullptr,
                                      SocketMode::Left, DataLoadScope::Recalled);
        EXPECT_EQ(int(socket.socketEngineModulePort()), c.modulePort);
        EXPECT_EQ(socket.socketEngineBand(), c.band);
    }

    // The type and address are equal in both calls, so the slot flag is what selects the engine
    // port. Local sockets choose theirs by type instead.
    EXPECT_EQ(exo(SocketType::LineOutput, false)->socketEngineModulePort(), ConsoleMessage::Exo1Port);
    EXPECT_EQ(exo(SocketType::LineOutput, true)->socketEngineModulePort(), ConsoleMessage::Exo2Port);
    EXPECT_EQ(local(SocketType::AesOutput)->socketEngineModulePort(), ConsoleMessage::LocalAesPort);
    EXPECT_EQ(local(SocketType::PortixMadiOutput)->socketEngineModulePort(), ConsoleMessage::PortixMadiPort);
    EXPECT_EQ(local(SocketType::HeadphoneOutput)->socketEngineModulePort(), ConsoleMessage::LocalPort);
}

TEST_F(ReceiverSocketTest, IdentityComesFromTheSocketInformationOrTheOwner)
{
    // The upper digits of 0x20031 do not fit the engine's number and are dropped, which leaves
    // 0x31.
    auto socket = local(SocketType::LocalAnalogOutput, 0x20031);
    EXPECT_EQ(socket->socketId(), 0u);
    // Without a record the number is the 4 given at construction; once a record is bound, its 12
    // takes over.
    EXPECT_EQ(socket->socketNumber(), 4);
    EXPECT_EQ(socket->socketEngineNumber(), 0x31);
    EXPECT_EQ(socket->socketEngineType(), ConsoleMessage::IoMessage);
    EXPECT_EQ(socket->socketDeviceType(), DeviceType::None);
    EXPECT_EQ(socket->name(), QString());

    auto info = record(41);
    info->number = 12;
    info->portNo = 1;
    info->device = DeviceType::LocalIO;
    info->card = Kestrune::Core::CardType::AnalogOutCard;
    info->port = Kestrune::Core::PortType::PortLocal;
    bind(*socket, info);
    EXPECT_EQ(socket->socketId(), 41u);
    EXPECT_EQ(socket->socketNumber(), 12);
    EXPECT_EQ(socket->portNumber(), 1);
    EXPECT_EQ(socket->socketDeviceType(), DeviceType::LocalIO);
    EXPECT_EQ(socket->socketCardType(), Kestrune::Core::CardType::AnalogOutCard);
    EXPECT_EQ(socket->socketPortType(), Kestrune::Core::PortType::PortLocal);

    // A local socket built without a type takes the stored one.
    auto untyped = local(SocketType::None);
    // Changed after the record was already bound to the first socket. The untyped socket reads the
    // type from the record, whereas a socket built with a type is not the case tested here.
    info->type = SocketType::HeadphoneOutput;
    bind(*untyped, info);
    EXPECT_EQ(untyped->socketType(), SocketType::HeadphoneOutput);

    // Passed to the socket as a plain pointer, so it is declared first and outlives the socket.
    // Its first number, 4, returns as the engine number, and its last, 5, as the socket number.
    InternalSocketInfo owner(4, "GEQ 5", 5, nullptr);
    InternalReceiverSocket geq(&state, audio, routes, InternalSocketType::GraphicEq, OscAddress("/geq/4/input"), &owner,
                               nullptr, SocketMode::Right, DataLoadScope::Recalled);
    EXPECT_EQ(geq.socketType(), SocketType::Internal);
    EXPECT_EQ(geq.name(), "GEQ 5");
    EXPECT_EQ(geq.socketHardwareId(), 30004u);
    EXPECT_EQ(geq.socketNumber(), 5);
    EXPECT_EQ(geq.socketEngineNumber(), 4);
    EXPECT_EQ(geq.socketEngineType(), ConsoleMessage::GraphicEqMessage);
    EXPECT_EQ(geq.socketEngineMode(), SocketMode::Right);
}

TEST_F(ReceiverSocketTest, CardControlModeIsWrittenIntoTheSocketInformation)
{
    auto card = exo(SocketType::LineOutput);
    card->setControlMode(SocketControlMode::ReadOnly); // nothing bound
    // The control mode lives in the record, so setting it without one has no effect and the socket
    // keeps sending to the engine.
    EXPECT_EQ(card->controlMode(), SocketControlMode::Full);
    EXPECT_TRUE(card->sendDataToEngine());

    auto info = record();
    bind(*card, info);
    card->setControlMode(SocketControlMode::ReadOnly);
    EXPECT_EQ(info->mode, SocketControlMode::ReadOnly);
    EXPECT_EQ(card->controlMode(), SocketControlMode::ReadOnly);
    // ReadOnly means that the socket no longer sends its data to the engine, which is why the trim
    // test above finds no calls for such a card.
    EXPECT_FALSE(card->sendDataToEngine());

    auto localSocket = local(SocketType::LineOutput);
    auto localInfo = record();
    bind(*localSocket, localInfo);
    // A local socket has no control mode to set: neither its record nor its own answer may change.
    localSocket->setControlMode(SocketControlMode::ReadOnly);
    EXPECT_EQ(localInfo->mode, SocketControlMode::Full);
    EXPECT_EQ(localSocket->controlMode(), SocketControlMode::Full);
}

TEST_F(ReceiverSocketTest, OnlyRebindingTheSameRecordAnnouncesIt)
{
    auto socket = local(SocketType::LocalAnalogOutput);
    auto info = record(40);
    bind(*socket, info);
    auto other = record(50);
    // Replacing one record with another is silent, just like the first binding, although the id
    // changes from 40 to 50.
    bind(*socket, other);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(socket->socketId(), 50u);

    // Binding the record that is already bound is the case that sends signals, four of them, so it
    // can serve to refresh listeners.
    bind(*socket, other);
    EXPECT_EQ(log, (QStringList{"R.trimChanged(-150)", "R.socketNumberChanged", "R.nameChanged",
                                "R.socketTypeChanged"}));

    // An expired record counts as none, and so does binding none.
    other.reset();
    records.clear();
    log.clear();
    // The expired record and the empty pointer are taken as the same, so this counts as binding
    // the same record again. The socket then falls back to id 0 and its constructed number 4.
    socket->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>());
    EXPECT_EQ(log.size(), 4);
    EXPECT_EQ(socket->socketId(), 0u);
    EXPECT_EQ(socket->socketNumber(), 4);
}

TEST_F(ReceiverSocketTest, DefaultsUnrouteEveryReceiverButAHeadphoneOutput)
{
    // The sender belongs to another console state: its own reset would unroute everything.
    FakeConsoleState senderState;
    auto s = std::make_shared<SenderSocket>(&senderState, audio, OscAddress("/io/local/input/1"), 1,
                                            SocketType::MicLineInput, 1, nullptr, SocketMode::Mono,
                                            DataLoadScope::Recalled);
    // Id 9 gives the route a value other than 0, so the later check for 0 shows that it was really
    // cleared.
    s->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(record(9)));
    auto output = local(SocketType::LocalAnalogOutput);
    output->setAudioSource(s);
    // The safe flag does not protect the route from a reset; the reset clears the flag itself too.
    output->enableSafe(true);
    auto headphone = local(SocketType::HeadphoneOutput);
    headphone->setObjectName("H");
    headphone->setAudioSource(s);
    headphone->setTrim(-20.0f);
    log.clear();

    // Reaches both receivers through the shared state; the sender is bound to the other state and
    // keeps its record and settings.
    state.notifySetToDefaults();
    EXPECT_TRUE(output->routedSocket().expired());
    EXPECT_EQ(output->routedSocketId(), 0u);
    EXPECT_FALSE(output->safeEnabled());
    EXPECT_EQ(headphone->routedSocket().lock(), s);
    EXPECT_FLOAT_EQ(headphone->trim(), -20.0f);
    // Comes from the analog output, as the headphone's trim is still -20. The reset logs further
    // entries, so the check looks for this one instead of comparing the whole log.
    EXPECT_TRUE(log.contains("R.trimChanged(-150)"));

    // A forced reset restates the headphone trim.
    state.force = true;
    // Cleared so that the following check sees nothing but the forced reset, which sends the
    // current -20 again without changing it.
    log.clear();
    headphone->setDefaults();
    EXPECT_EQ(log, QStringList{"R.trimChanged(-20)"});
}

TEST_F(ReceiverSocketTest, CopyTakesTheRouteAndTheSendersPreampAsScoped)
{
    auto sourceSender = sender();
    // Gain and phantom power are set to values that can be recognised on another sender after a
    // copy.
    sourceSender->setGain(30.0f);
    sourceSender->setPhantomPower(true);
    auto source = local(SocketType::LocalAnalogOutput);
    source->setAudioSource(sourceSender);

    auto target = local(SocketType::LocalAnalogOutput);
    // The first flag of the scope copies the route, the second the properties; here the target
    // takes over the sender itself.
    target->copy(*source, SocketCopyScope(true, false));
    EXPECT_EQ(target->routedSocket().lock(), sourceSender);

    // Properties go onto the sender that feeds the target.
    auto targetSender = sender();
    auto other = local(SocketType::LocalAnalogOutput);
    other->setAudioSource(targetSender);
    // With properties alone, the target keeps its own sender, and that sender receives the gain of
    // 30 and the phantom power of the source's sender.
    other->copy(*source, SocketCopyScope(false, true));
    EXPECT_EQ(other->routedSocket().lock(), targetSender);
    EXPECT_FLOAT_EQ(targetSender->gain(), 30.0f);
    EXPECT_TRUE(targetSender->phantomPower());

    // A disabled target, a copy of itself and a refused sender change nothing.
    auto disabled = local(SocketType::LocalAnalogOutput);
    disabled->setEnabled(false);
    disabled->copy(*source, SocketCopyScope(true, true));
    EXPECT_TRUE(disabled->routedSocket().expired());
    other->copy(*other, SocketCopyScope(true, true));
    EXPECT_EQ(other->routedSocket().lock(), targetSender);
    // The block applies to this receiver and this sender, so the copy below must keep the old
    // route instead of taking the refused one.
    other->disallowRoutingFrom(sourceSender);
    other->copy(*source, SocketCopyScope(true, false));
    EXPECT_EQ(other->routedSocket().lock(), targetSender);

    // Route and properties together: the new sender is the source's own, which is not
    // copied onto itself.
    auto unrouted = local(SocketType::LocalAnalogOutput);
    unrouted->copy(*source, SocketCopyScope(true, true));
    EXPECT_EQ(unrouted->routedSocket().lock(), sourceSender);
}

TEST_F(ReceiverSocketTest, ModeIsStoredSilentlyAndTheEngineModeStaysFixed)
{
    auto meter = std::make_shared<Meter>(3);
    auto socket = std::make_shared<ReceiverSocket>(&state, audio, routes, OscAddress("/io/local/output/2"), 2,
                                                   SocketType::LocalAnalogOutput, 2, meter, SocketMode::Left,
                                                   DataLoadScope::Recalled);
    QSignalSpy modeChanged(socket.get(), &IReceiverSocket::modeChanged);
    // Differs from the mode given at construction, so the checks can separate the two: mode()
    // returns the new Right, while socketEngineMode() and socketMode() stay at Left.
    socket->setSocketMode(SocketMode::Right);
    EXPECT_EQ(socket->mode(), SocketMode::Right);
    EXPECT_EQ(socket->socketEngineMode(), SocketMode::Left);
    EXPECT_EQ(socket->socketMode(), SocketMode::Left);
    // Setting the mode sends no signal, so code that shows the mode cannot rely on modeChanged
    // after this call.
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_EQ(socket->meter().lock(), meter);
    EXPECT_EQ(socket->address().address(), "/io/local/output/2");
}

TEST_F(ReceiverSocketTest, RecallRulesComeFromTheOwnerOfInternalReceivers)
{
    auto scopes = std::make_shared<RecordingScopeManager>();
    // Set against the callback below, which returns true, so that the result reveals which of the
    // two was asked.
    scopes->answer = false;
    InternalSocketInfo matrixInfo(2, "Matrix 3", 2, scopes);
    InternalReceiverSocket matrix(&state, audio, routes, InternalSocketType::MatrixInput, OscAddress("/matrix/2"),
                                  &matrixInfo, nullptr, SocketMode::Mono, DataLoadScope::Recalled);
    // The result is false, so the owner's scope manager decides. It is asked with the owner's
    // number 2 and the 4 passed in here.
    EXPECT_FALSE(matrix.dataLoadingIsEnabled(4, [] { return true; }));
    EXPECT_EQ(scopes->calls, QStringList{"matrixInput(2, 4)"});

    // A local socket has no owner to ask, so the callback's answer is passed through unchanged.
    EXPECT_FALSE(local(SocketType::LineOutput)->dataLoadingIsEnabled(4, [] { return false; }));
    EXPECT_TRUE(local(SocketType::LineOutput)->dataLoadingIsEnabled(4, [] { return true; }));
}

TEST_F(ReceiverSocketTest, ConformsToHardwareOfTheSameTypeAndId)
{
    auto socket = exo(SocketType::LineOutput);
    // Id 3 and the type match the socket from exo(); the second object differs in the id alone,
    // which is enough to fail.
    auto same = std::make_shared<Kestrune::Core::HardwareSocket>(3, 1, 0, SocketType::LineOutput);
    auto otherId = std::make_shared<Kestrune::Core::HardwareSocket>(4, 1, 0, SocketType::LineOutput);
    EXPECT_TRUE(socket->conformsToHardware(same));
    EXPECT_FALSE(socket->conformsToHardware(otherId));
    // The pointer passed next is empty; absent hardware must count as not conforming.
    same.reset();
    EXPECT_FALSE(socket->conformsToHardware(same));
}

TEST_F(ReceiverSocketTest, TypeCastAnswersTheFurtherBases)
{
    auto socket = local(SocketType::LineOutput);
    // The expected addresses are reached from this interface, because each static_cast shifts the
    // pointer to the wanted base. qt_metacast returns an untyped pointer and must have made the
    // same shift itself.
    IReceiverSocket* base = socket.get();
    EXPECT_EQ(socket->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(base));
    EXPECT_EQ(socket->qt_metacast("Kestrune::Core::ICopyableReceiverSocket"),
              static_cast<Kestrune::Core::ICopyableReceiverSocket*>(base));
}

} // namespace
