// Fuzz target: bytes from an expansion card, handed to the card frame parser in chunks of
// varying size as a slot's pump step reads them. The first byte shapes the chunk sizes.
// Every frame then goes where the slot would send it: to a generic card (the common card
// messages), to a MADI card (its port, rack and Pilotra socket reports, and its card
// status), to a Dante 64x96 card in both control modes (type 65), to a V2424 card whose
// bridge answers carry rack messages (type 63), to an Optocore card and a RAZID card, to
// the Optocore module reader (type 48) and to the Pilotra parser (type 31). The same
// chunks also reach a whole slot whose listener takes every card it is offered, and are
// written to emulated Hydra, RAZID and MADI cards as a slot would write them.
#include "fuzz/FuzzEnvironment.h"

#include "exo/ExoMessage.h"
#include "exo/DefaultExoMessageQueue.h"
#include "exo/ExoMessageParser.h"
#include "exo/ExoSlot.h"
#include "exo/ExoSlotLogger.h"
#include "exo/cards/ExoCardFactory.h"
#include "exo/IExoMessageHandler.h"
#include "exo/cards/ExoOptocoreCardInitializer.h"
#include "exo/cards/ExoDante6496Card.h"
#include "exo/cards/ExoMadiCard.h"
#include "exo/cards/GenericExoCard.h"
#include "exo/cards/PilotraMessageParser.h"
#include "exo/cards/ExoOptocoreCard.h"
#include "exo/cards/ExoRazidCard.h"
#include "exo/cards/ExoV2424Card.h"
#include "exo/emulation/EmulatingExoConnection.h"
#include "tests/support/FakeExoConnection.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/RecordingExoDante6496CardListener.h"
#include "tests/support/RecordingExoSlotListener.h"
#include "tests/support/ScriptedExoCardUpdaterFactory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Quorvel::EXO;

// A host that offers controls for every type and owns every odd socket. Built once for the
// run: its thousands of sockets cost more than a whole input; only its calls are cleared.
std::shared_ptr<RecordingExoDante6496CardListener> everyTypeHost()
{
    static const std::shared_ptr<RecordingExoDante6496CardListener> host = [] {
        auto made = std::make_shared<RecordingExoDante6496CardListener>();
        for (unsigned type = 0; type < 128; ++type) {
            made->supportedTypes.insert(type);
            for (unsigned socket = 1; socket < 64; socket += 2)
                made->conformedSockets.insert({socket, type});
        }
        return made;
    }();
    host->calls.clear();
    return host;
}

class FrameSink : public IExoMessageHandler
{
public:
    std::size_t frameBytes = 0;
    std::size_t invalidBytes = 0;

    FrameSink()
    {
        m_fullControlDante.setReceiveOnly(false);
        m_fullControlDante.setAlwaysReportSocketData(true);
    }

    void handleMessage(const ExoMessage& message) override
    {
        checkFrame(message);
        frameBytes += message.size() + 1;

        // Cards built without services: the library must cope with every frame anyway.
        m_card.process(message);
        m_madi.process(message);
        m_dante.process(message);
        m_fullControlDante.process(message);
        m_fullControlDante.processEvents();
        m_danteListener->calls.clear();
        m_v2424.process(message);
        m_v2424.processEvents();
        m_optocoreCard.process(message);
        m_razid.process(message);
        m_razid.processEvents();
        if (message.type() == ExoMessageType::CardStatus && message.deviceId() == std::uint8_t(ExoCardType::Madi))
            m_madi.processCardStatus(message.data(), message.dataSize());
        if (message.type() == ExoMessageType::Optocore)
            m_optocore.process(message);
        if (message.type() == ExoMessageType::Pilotra) {
            const PilotraMessage pilotra = m_pilotra.parse(message.data(), message.dataSize());
            if (pilotra.valid()) {
                const std::string bytes = pilotra.serialize();
                const PilotraMessage again =
                    m_pilotra.parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                if (!again.valid() || again.serialize() != bytes)
                    FuzzEnvironment::fail("an accepted Pilotra message does not read back the same");
            }
        }
    }

    void handleInvalidData(const std::vector<std::uint8_t>& bytes) override
    {
        if (bytes.empty())
            FuzzEnvironment::fail("an empty report of invalid bytes");
        invalidBytes += bytes.size();
    }

private:
    static void checkFrame(const ExoMessage& message)
    {
        const std::string bytes = message.serialize();
        if (message.size() < 3 || message.size() > 255 || bytes.size() != message.size() + 1)
            FuzzEnvironment::fail("a delivered frame of impossible size");
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < message.size(); ++i)
            sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(bytes[i]));
        if (sum != static_cast<std::uint8_t>(bytes.back()))
            FuzzEnvironment::fail("a delivered frame with a wrong checksum");
        if (message.dataSize() > 0 && message.data() == nullptr)
            FuzzEnvironment::fail("a frame with data bytes but no data");
    }

    GenericExoCard m_card{static_cast<ExoCardType>(50), 0, "", nullptr, nullptr, nullptr, nullptr, 0};
    ExoOptocoreCardInitializer m_optocore{177, "", nullptr, nullptr, [] {}};
    PilotraMessageParser m_pilotra{nullptr};
    ExoMadiCard m_madi{ExoCardType::Madi, 0, "", nullptr, nullptr, nullptr, nullptr,
                       std::make_shared<PilotraMessageParser>(nullptr), 0};
    ExoV2424Card m_v2424{0, "", nullptr, nullptr, nullptr, nullptr, nullptr, 0};
    ExoOptocoreCard m_optocoreCard{177, "", nullptr, nullptr, nullptr, nullptr, nullptr,
                                   std::make_shared<PilotraMessageParser>(nullptr), 0};
    ExoRazidCard m_razid{0, "", nullptr, nullptr, nullptr, nullptr, 0};
    ExoDante6496Card m_dante{0, "", nullptr, nullptr, nullptr, nullptr, 0};
    std::shared_ptr<RecordingExoDante6496CardListener> m_danteListener = everyTypeHost();
    ExoDante6496Card m_fullControlDante{0, "", m_danteListener, nullptr, nullptr, nullptr, 0};
};

// A slot with doubles around it, past its watch, taking every card offered.
struct SlotRig
{
    SlotRig()
    {
        listener->acceptEveryKind();
        updaters->tiva->listener->exoCardReady();
    }

    std::shared_ptr<FakeExoConnection> connection = std::make_shared<FakeExoConnection>();
    std::shared_ptr<ExoSlotLogger> logger = std::make_shared<ExoSlotLogger>(0, nullptr);
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<RecordingExoSlotListener> listener = std::make_shared<RecordingExoSlotListener>();
    std::shared_ptr<ScriptedExoCardUpdaterFactory> updaters = std::make_shared<ScriptedExoCardUpdaterFactory>();
    ExoSlot slot{settings,
                 logger,
                 connection,
                 listener,
                 std::make_shared<DefaultExoMessageQueue>(connection, logger),
                 std::make_shared<ExoCardFactory>(settings, listener, logger, connection),
                 updaters};
};

// Emulated cards past their start-up; what they answer is read back and dropped.
struct EmulationRig
{
    EmulationRig()
    {
        const ExoCardType types[] = {ExoCardType::Hydra, ExoCardType::Razid, ExoCardType::Madi};
        for (std::size_t i = 0; i < connections.size(); ++i) {
            connections[i].connectExoCard(types[i]);
            connections[i].connectExoRack(MadiRack::StageboxK1);
            write(connections[i], std::string(2, '\x55'));
        }
    }
    void write(Emulation::EmulatingExoConnection& connection, const std::string& bytes)
    {
        connection.write(bytes.data(), static_cast<unsigned long>(bytes.size()));
        char block[2048];
        while (connection.readCount() > 0)
            connection.read(block, sizeof block);
    }
    void write(const std::string& bytes)
    {
        for (auto& connection : connections)
            write(connection, bytes);
    }

    std::array<Emulation::EmulatingExoConnection, 3> connections{{{0, HostEngineType::Kestrune, nullptr},
                                                                  {0, HostEngineType::Kestrune, nullptr},
                                                                  {0, HostEngineType::Kestrune, nullptr}}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    if (size == 0)
        return 0;

    FrameSink sink;
    SlotRig slotRig;
    EmulationRig emulationRig;
    std::vector<std::uint8_t> buffer;
    // Chunk lengths from a small generator seeded by the first byte: 1 to 64 bytes, or
    // everything at once for a seed of 0.
    uint32_t state = data[0];
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;
    for (size_t position = 0; position < length;) {
        size_t chunk = length - position;
        if (data[0] != 0) {
            state = state * 1103515245u + 12345u;
            chunk = std::min<size_t>(chunk, 1 + (state >> 16) % 64);
        }
        buffer.insert(buffer.end(), stream + position, stream + position + chunk);
        ExoMessageParser::parse(buffer, &sink);
        slotRig.connection->receive(std::string(stream + position, stream + position + chunk));
        slotRig.slot.processEvents();
        emulationRig.write(std::string(stream + position, stream + position + chunk));
        position += chunk;
    }

    if (sink.frameBytes + sink.invalidBytes + buffer.size() > length)
        FuzzEnvironment::fail("more bytes delivered, reported or kept than arrived");
    // What stays is the start of a frame still incomplete.
    if (buffer.size() >= 4 && (buffer.front() < 3 || buffer.size() > buffer.front()))
        FuzzEnvironment::fail("a complete frame left in the buffer");
    return 0;
}
