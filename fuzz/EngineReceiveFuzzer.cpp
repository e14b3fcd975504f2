// Fuzz target: a byte stream from the engine, handed to the messenger in chunks of varying
// size as the connection would deliver it. The first byte shapes the chunk sizes.
#include "fuzz/FuzzEnvironment.h"

#include "common/NullLogger.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/EngineMessenger.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void receive(const uint8_t* data, size_t size)
{
    // Warm boot: no reset is awaited, so every frame is handed on.
    EMS::EngineMessenger messenger(true, std::make_shared<Common::NullLogger>());
    int received = 0;
    QObject::connect(&messenger, &EMS::EngineMessenger::messageReceived, [&received](const EMS::EngineMessage& message) {
        (void)message.description();
        ++received;
    });

    // Chunk lengths from a small generator seeded by the first byte: 1 to 64 bytes, or
    // everything at once for a seed of 0.
    uint32_t state = data[0];
    const auto* stream = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    for (size_t position = 0; position < length;) {
        size_t chunk = length - position;
        if (data[0] != 0) {
            state = state * 1103515245u + 12345u;
            chunk = qMin<size_t>(chunk, 1 + (state >> 16) % 64);
        }
        messenger.receiveData(QByteArray(stream + position, int(chunk)));
        position += chunk;
    }

    // Every message handed on came from a frame of at least MinimumReceivedFrameWords words.
    const size_t smallestFrame = size_t(EMS::EngineMessenger::MinimumReceivedFrameWords + 1) * 4;
    if (size_t(received) > length / smallestFrame)
        FuzzEnvironment::fail("more messages than the stream holds frames");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    if (size == 0)
        return 0;
    receive(data, size);
    // The messenger hands its connection to deleteLater, and leaves the single-shot timer
    // of its reset check with the thread's event dispatcher, where, without an event loop,
    // it would wait for ever: one more for every input.
    FuzzEnvironment::settle();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        const QObjectList children = dispatcher->children();
        for (QObject* timer : children) {
            if (timer->inherits("QSingleShotTimer"))
                delete timer;
        }
    }
    return 0;
}
