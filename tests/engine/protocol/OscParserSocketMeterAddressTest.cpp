/*
 * Checks that the address OscParser writes for a socket's meter message leads to the very meter
 * that the socket factory attached to that socket. Each test builds sockets through a factory,
 * builds the matching ConsoleMessage key from port and socket number, and compares the two meters
 * by pointer. The fixture's meter store links both sides, since the hash of the address is its
 * lookup key. The tests also require that the tap list of EngineManager has an entry for the same
 * port, socket and direction.
 */
#include "core/io/ExoSocketFactory.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/SignalGeneratorFactory.h"
#include "core/io/SocketConfiguration.h"
#include "engine/manager/EngineManager.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/OscParser.h"
#include "tests/support/LocalSocketFactoryFixture.h"

#include <QHash>

using EMS::ConsoleMessage;

namespace {

// The engine subscribes the oscillators' and the expansion slots' sockets by I/O messages
// of their ports; each reading must find the meter the socket factory hung on the socket.
class OscParserSocketMeterAddressTest : public LocalSocketFactoryFixture
{
protected:
    std::shared_ptr<KestruneCore::IMeter> meterOfKey(const ConsoleMessage& key) const
    {
        // The seed 0 is passed explicitly because the hash is a stored key: another seed would
        // give another number for the same address and miss the meter. A failed lookup ends as a
        // null pointer.
        return meterStore->findMeterFor(qHash(QString::fromLatin1(parser.oscPath(&key)), 0)).lock();
    }

    // Whether the engine subscribes that socket of that port.
    static bool tapped(ConsoleMessage::AudioPort port, quint16 socket, bool input)
    {
        // Port, socket and direction must all match, as one expansion socket number is tapped once
        // as input and once as output.
        for (const auto& tap : EMS::EngineManager::ioMeterTaps()) {
            if (tap.port == port && tap.socket == socket && tap.input == input)
                return true;
        }
        return false;
    }

    EMS::OscParser parser;
};

} // namespace

TEST_F(OscParserSocketMeterAddressTest, OscillatorMeters)
{
    Kestrune::Core::SignalGeneratorFactory oscillators(localSockets);
    int compared = 0;
    for (const auto& socket : oscillators.createSignalGenerators()) {
        // The message carries the socket number without the hardware offset, so id 30403 becomes
        // engine socket 3.
        const quint16 engineId = quint16(socket->socketHardwareId() - 30400);
        SCOPED_TRACE(engineId);
        EXPECT_TRUE(tapped(ConsoleMessage::OscillatorPort, engineId, true));
        const ConsoleMessage key(ConsoleMessage::IoMessage, short(engineId), ConsoleMessage::OscillatorPort, 0,
                                 ConsoleMessage::LeftMeter, QVariant(0));
        // Without this stop, a missing meter on both sides would compare as null against null and
        // pass.
        ASSERT_TRUE(socket->meter().lock());
        EXPECT_EQ(meterOfKey(key), socket->meter().lock()) << parser.oscPath(&key).constData();
        ++compared;
    }
    // An empty list from the factory would skip the loop and every check in it, so the count is
    // checked too.
    EXPECT_EQ(compared, 7);
}

TEST_F(OscParserSocketMeterAddressTest, ExpansionSlotMeters)
{
    Kestrune::Core::ExoSocketFactory exoSockets(&state, routes, meters, registry, scopes);
    auto card = std::make_shared<RecordingAudioSocketController>();
    struct Slot
    {
        Kestrune::Core::SocketPortType type;
        ConsoleMessage::AudioPort port;
        const char* address;
    };
    int compared = 0;
    for (const Slot& slot : {Slot{Kestrune::Core::SocketPortType::ExoSlot1, ConsoleMessage::Exo1Port, "/io/exo/1"},
                             Slot{Kestrune::Core::SocketPortType::ExoSlot2, ConsoleMessage::Exo2Port, "/io/exo/2"}}) {
        for (quint16 socket = 0; socket < 64; ++socket) {
            SCOPED_TRACE(QStringLiteral("%1 socket %2").arg(slot.address).arg(socket).toStdString());
            // The zero-based socket is followed by a one-based number: socket 0 goes with 1,
            // socket 63 with 64.
            const Kestrune::Core::SocketConfiguration input(Common::OscAddress(slot.address), socket,
                                                            Kestrune::SocketType::MicLineInput, socket + 1, slot.type,
                                                            true);
            const Kestrune::Core::SocketConfiguration output(Common::OscAddress(slot.address), socket,
                                                             Kestrune::SocketType::LocalAnalogOutput, socket + 1,
                                                             slot.type, false);
            // The input configuration makes the sender and the output configuration the receiver.
            const auto sender = exoSockets.createExoSenderSocket(input, card);
            const auto receiver = exoSockets.createExoReceiverSocket(output, card);
            ASSERT_TRUE(sender->meter().lock());
            ASSERT_TRUE(receiver->meter().lock());
            EXPECT_TRUE(tapped(slot.port, socket, true));
            EXPECT_TRUE(tapped(slot.port, socket, false));

            const ConsoleMessage inputKey(ConsoleMessage::IoMessage, short(socket), slot.port, 0,
                                          ConsoleMessage::LeftMeter, QVariant(0));
            // Port and channel equal those of the input key, so the parameter alone leads to the
            // other meter.
            const ConsoleMessage outputKey(ConsoleMessage::IoMessage, short(socket), slot.port, 0,
                                           ConsoleMessage::OutputLeftMeter, QVariant(0));
            EXPECT_EQ(meterOfKey(inputKey), sender->meter().lock()) << parser.oscPath(&inputKey).constData();
            EXPECT_EQ(meterOfKey(outputKey), receiver->meter().lock()) << parser.oscPath(&outputKey).constData();
            compared += 2;
        }
    }
    // Two slots with 64 sockets in two directions make 256 comparisons.
    EXPECT_EQ(compared, 256);
}
