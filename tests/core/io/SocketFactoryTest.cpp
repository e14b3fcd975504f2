/*
 * Checks the sockets that three factories produce: signal generators, internal and local sockets,
 * and expansion slot sockets. Each test creates sockets and compares their address, ids, meter and
 * mode, then looks at which collaborators were told about them. The fixture's registry, scopes and
 * log are shared by the factories, and the oscillator factory works through localSockets, so the
 * log shows the order in which a new socket is announced. Recording controllers then show where
 * values set on a socket end up.
 */
#include "core/io/ExoSocketFactory.h"
#include "core/io/ICard.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/SignalGeneratorFactory.h"
#include "core/io/SocketConfiguration.h"
#include "core/io/SocketDetails.h"
#include "tests/support/LocalSocketFactoryFixture.h"

#include <QSignalSpy>

#include <algorithm>

using Common::OscAddress;
using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// The lists hold weak pointers, so each entry is locked before comparing. An expired entry locks
// to null and would equal a null socket, so the socket passed in must not be null.
template <typename Socket>
bool listed(const std::vector<std::weak_ptr<Socket>>& list, const std::shared_ptr<Socket>& socket)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.lock() == socket; });
}

class SocketFactoryTest : public LocalSocketFactoryFixture
{
protected:
    ExoSocketFactory exoSockets{&state, routes, meters, registry, scopes};
    SignalGeneratorFactory oscillators{localSockets};
    // Handed to the expansion sockets in place of the local controller; its list of calls shows
    // which values reached the card.
    std::shared_ptr<RecordingAudioSocketController> card = std::make_shared<RecordingAudioSocketController>();
    // Shared by the internal sockets of one test. The leading 3 comes back in their hardware ids,
    // and the name in their name().
    InternalSocketInfo info{3, QStringLiteral("GEQ 4"), 4, scopes};
};

TEST_F(SocketFactoryTest, OscillatorsAreTheSevenTheEngineHas)
{
    struct Expected
    {
        const char* name;
        quint16 engineId;
        quint16 number;
    };
    // Engine ids 3 and 6 are left out, so an id can't be derived from the position in the list.
    // The socket number is the engine id plus one: "Tone 500Hz" sits at index 3 but has engine id
    // 4 and number 5.
    const Expected expected[] = {{"Pink noise", 0, 1}, {"White noise", 1, 2}, {"Tone 100Hz", 2, 3},
                                 {"Tone 500Hz", 4, 5}, {"Tone 1kHz", 5, 6},   {"Tone 10kHz", 7, 8},
                                 {"Tone", 8, 9}};

    const auto sockets = oscillators.createSignalGenerators();
    // Fatal, as the loop indexes expected and filed by the position in sockets; the next assertion
    // covers filed in the same way.
    ASSERT_EQ(sockets.size(), std::size(expected));
    const auto filed = internalCardFor(InternalSocketType::SignalGenerator)->senderSockets();
    ASSERT_EQ(filed.size(), sockets.size());
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const auto& socket = sockets[i];
        const QString address = QStringLiteral("/io/oscillator/input/%1/signal").arg(e.engineId);
        EXPECT_EQ(socket->name(), QLatin1String(e.name));
        EXPECT_EQ(socket->socketType(), SocketType::SignalGenerator);
        // The engine id is added to a base of 30400, so "Tone 10kHz" with id 7 gets 30407.
        EXPECT_EQ(socket->socketHardwareId(), 30400u + e.engineId);
        EXPECT_EQ(socket->socketNumber(), e.number);
        EXPECT_EQ(socket->socketEngineNumber(), e.engineId);
        EXPECT_EQ(socket->address().address(), address);
        EXPECT_EQ(socket->mode(), SocketMode::Mono);
        // A plain meter under the oscillator's address, without the word "signal".
        EXPECT_EQ(socket->meter().lock(), meterAt(QStringLiteral("/io/oscillator/input/%1/meter").arg(e.engineId)));
        EXPECT_EQ(filed[i], socket);
        // Each socket writes three log lines, so socket i owns the slice starting at 3 * i; for i
        // = 3 that is entries 9 to 11. The slice fixes the order as well: port first, then
        // registry, then scopes. An extra line from any socket would shift all later slices.
        EXPECT_EQ(log.mid(3 * int(i), 3),
                  (QStringList{"port " + address, "registry " + address, "scopes " + address}));

        // The socket owns its info; the info's renames are not relayed, as the name
        // comes from the generator type.
        const auto infos = socket->findChildren<InternalSocketInfo*>();
        ASSERT_EQ(infos.size(), 1);
        EXPECT_EQ(infos.front()->socketEngineId(), e.engineId);
        QSignalSpy renamed(socket.get(), &ISenderSocket::nameChanged);
        emit infos.front()->nameChanged();
        EXPECT_EQ(renamed.count(), 0);
    }
    EXPECT_EQ(registry->senderSockets().size(), sockets.size());
    EXPECT_EQ(scopes->senders.size(), int(sockets.size()));

    // Every call makes a new set.
    const auto again = oscillators.createSignalGenerators();
    // Both sets are still held here, so the registry's weak entries are live and its count is 14
    // after the second call.
    EXPECT_NE(again.front(), sockets.front());
    EXPECT_EQ(registry->senderSockets().size(), 2 * sockets.size());
}

TEST_F(SocketFactoryTest, InternalSocketsAreFiledUnderTheirTypeRegisteredAndFollowRenames)
{
    const auto meter = meters->createMeter(OscAddress("/graphiceq/3"));
    // The two sockets get different modes and load scopes, so a factory that ignored the arguments
    // and used one fixed value would fail for at least one of them.
    const auto receiver = localSockets->createInternalReceiverSocket(
        InternalSocketType::GraphicEq, OscAddress("/graphiceq/3/input"), &info, meter, SocketMode::Right,
        DataLoadScope::SessionOnly);
    const auto sender = localSockets->createInternalSenderSocket(InternalSocketType::MatrixInput,
                                                                 OscAddress("/matrix/2/output"), &info, meter,
                                                                 SocketMode::Center, DataLoadScope::NotStored);

    EXPECT_EQ(log, (QStringList{"port /graphiceq/3/input", "registry /graphiceq/3/input", "scopes /graphiceq/3/input",
                                "port /matrix/2/output", "registry /matrix/2/output", "scopes /matrix/2/output"}));
    // Comparing the whole vector also proves that nothing else was filed on this type's card.
    EXPECT_EQ(internalCardFor(InternalSocketType::GraphicEq)->receiverSockets(),
              std::vector<std::shared_ptr<IReceiverSocket>>{receiver});
    EXPECT_EQ(internalCardFor(InternalSocketType::MatrixInput)->senderSockets(),
              std::vector<std::shared_ptr<ISenderSocket>>{sender});
    EXPECT_TRUE(listed(registry->receiverSockets(), receiver));
    EXPECT_TRUE(listed(registry->senderSockets(), sender));
    EXPECT_EQ(scopes->receivers, QList<IReceiverSocket*>{receiver.get()});
    EXPECT_EQ(scopes->senders, QList<ISenderSocket*>{sender.get()});

    // The caller's meter, mode and load scope; the names and ids come from the info.
    EXPECT_EQ(receiver->meter().lock(), meter);
    EXPECT_EQ(sender->meter().lock(), meter);
    EXPECT_EQ(receiver->mode(), SocketMode::Right);
    EXPECT_EQ(sender->mode(), SocketMode::Center);
    EXPECT_EQ(receiver->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(sender->loadScope(), DataLoadScope::NotStored);
    // The type sets the base and the info adds its 3: 30000 + 3 for the GraphicEq receiver, 30300
    // + 3 for the MatrixInput sender.
    EXPECT_EQ(receiver->socketHardwareId(), 30003u);
    EXPECT_EQ(sender->socketHardwareId(), 30303u);
    EXPECT_EQ(receiver->name(), "GEQ 4");

    QSignalSpy receiverRenamed(receiver.get(), &IReceiverSocket::nameChanged);
    QSignalSpy senderRenamed(sender.get(), &ISenderSocket::nameChanged);
    // One signal must reach both sockets, since both were created from the same info. This differs
    // from the oscillators, which do not relay it.
    emit info.nameChanged();
    EXPECT_EQ(receiverRenamed.count(), 1);
    EXPECT_EQ(senderRenamed.count(), 1);
}

TEST_F(SocketFactoryTest, LocalSocketsAreMonoRecalledAndStayOffTheInternalPort)
{
    // Hardware id 3 and socket number 4 differ on purpose: the id goes into the signal and meter
    // addresses, the number does not.
    const SocketConfiguration input(OscAddress("/io/local"), SocketDetails(3, SocketType::MicLineInput), 4, true);
    const SocketConfiguration output(OscAddress("/io/local"), SocketDetails(20, SocketType::HeadphoneOutput), 1,
                                     false);
    const auto sender = localSockets->createLocalSenderSocket(input);
    const auto receiver = localSockets->createLozarAroeiverSocket(output);

    EXPECT_EQ(sender->address().address(), "/io/local/input/3/signal");
    EXPECT_EQ(sender->socketHardwareId(), 3u);
    EXPECT_EQ(sender->socketType(), SocketType::MicLineInput);
    EXPECT_EQ(sender->socketNumber(), 4);
    EXPECT_EQ(sender->mode(), SocketMode::Mono);
    EXPECT_EQ(sender->loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(sender->meter().lock(), meterAt("/io/local/input/3/meter"));
    EXPECT_EQ(receiver->address().address(), "/io/local/output/20/source");
    EXPECT_EQ(receiver->socketHardwareId(), 20u);
    EXPECT_EQ(receiver->socketType(), SocketType::HeadphoneOutput);
    EXPECT_EQ(receiver->socketNumber(), 1);
    EXPECT_EQ(receiver->mode(), SocketMode::Mono);
    EXPECT_EQ(receiver->meter().lock(), meterAt("/io/local/output/20/meter"));

    // The comparison is exact, so it also shows that no "port" line was written, unlike for
    // internal sockets.
    EXPECT_EQ(log, (QStringList{"registry /io/local/input/3/signal", "scopes /io/local/input/3/signal",
                                "registry /io/local/output/20/source", "scopes /io/local/output/20/source"}));

    // The engine serves them: preamp values and routes go to the local controllers.
    sender->setGain(12.0f);
    // The first value is the hardware id 3, not the socket number 4.
    EXPECT_EQ(preamps->calls, QStringList{"gain(3, 12, 12)"});
    // The recorded route text contains the object names, receiver first, so both must be set
    // before the route is made.
    receiver->setObjectName("out");
    sender->setObjectName("in");
    receiver->setAudioSource(sender);
    EXPECT_TRUE(routes->calls.contains("routeSocket(out, in)"));
}

TEST_F(SocketFactoryTest, ExpansionSocketsAddressTheirSlotAndMeterByDirection)
{
    struct Case
    {
        SocketPortType slot;
        EMS::ConsoleMessage::AudioPort enginePort;
    };
    for (const Case& c : {Case{SocketPortType::ExoSlot1, EMS::ConsoleMessage::Exo1Port},
                          Case{SocketPortType::ExoSlot2, EMS::ConsoleMessage::Exo2Port}}) {
        SCOPED_TRACE(int(c.slot));
        // The slot's integer value becomes part of the card address, and the meter addresses below
        // are built on it.
        const QString cardAddress = QStringLiteral("/io/exo/%1").arg(int(c.slot));
        const SocketConfiguration input(OscAddress(cardAddress), 5, SocketType::MicLineInput, 6, c.slot, true);
        const SocketConfiguration output(OscAddress(cardAddress), 7, SocketType::LocalAnalogOutput, 8, c.slot, false);
        const auto sender = exoSockets.createExoSenderSocket(input, card);
        const auto receiver = exoSockets.createExoReceiverSocket(output, card);

        EXPECT_EQ(sender->socketEngineModulePort(), c.enginePort);
        EXPECT_EQ(receiver->socketEngineModulePort(), c.enginePort);
        // Direction is carried by the last part, inputmeter or outputmeter, with no separate input
        // or output segment as in the local addresses.
        EXPECT_EQ(sender->meter().lock(), meterAt(cardAddress + "/5/inputmeter"));
        EXPECT_EQ(receiver->meter().lock(), meterAt(cardAddress + "/7/outputmeter"));
        EXPECT_EQ(sender->socketHardwareId(), 5u);
        EXPECT_EQ(sender->socketType(), SocketType::MicLineInput);
        EXPECT_EQ(sender->socketNumber(), 6);
        EXPECT_EQ(receiver->socketHardwareId(), 7u);
        EXPECT_EQ(receiver->socketNumber(), 8);
        EXPECT_EQ(sender->mode(), SocketMode::Mono);
        EXPECT_EQ(receiver->mode(), SocketMode::Mono);
        EXPECT_EQ(sender->loadScope(), DataLoadScope::Recalled);
        EXPECT_EQ(receiver->loadScope(), DataLoadScope::Recalled);
        // The explicit conversion is needed because listed deduces Socket from both arguments; a
        // pointer to the derived expansion type would give conflicting deductions and not compile.
        EXPECT_TRUE(listed(registry->senderSockets(), std::shared_ptr<ISenderSocket>(sender)));
        EXPECT_TRUE(listed(registry->receiverSockets(), std::shared_ptr<IReceiverSocket>(receiver)));
        EXPECT_TRUE(scopes->senders.contains(sender.get()));
        EXPECT_TRUE(scopes->receivers.contains(receiver.get()));
    }
    // Checked after both slots: none of the four sockets was filed on the internal port.
    EXPECT_EQ(log.filter("port ").size(), 0);

    // The card's own controller carries the values; the local one hears nothing.
    const SocketConfiguration output(OscAddress("/io/exo/1"), 9, SocketType::HeadphoneOutput, 10,
                                     SocketPortType::ExoSlot1, false);
    exoSockets.createExoReceiverSocket(output, card)->setTrim(-20.0f);
    // The exact match also shows that creating this socket and the four in the loop, which share
    // the same card, sent nothing to it. The leading 9 is the hardware id, not the socket number
    // 10.
    EXPECT_EQ(card->calls, QStringList{"trim(9, 4, -20)"});
    EXPECT_TRUE(preamps->calls.isEmpty());
}

} // namespace
