// Fuzz target: one received frame, as the messenger's scanner cuts it out, read into an
// engine message and described for the log.
#include "fuzz/FuzzEnvironment.h"

#include "engine/protocol/EngineMessage.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    const QByteArray frame(reinterpret_cast<const char*>(data), int(size));
    const EMS::EngineMessage message(frame);
    (void)message.description();
    (void)message.sequenceErrorInfo();
    (void)message.hasErrorStatusCode();
    (void)message.isSampleRateRequest();
    for (int i = 0; i < message.dataWordCount(); ++i)
        (void)message.dataFloat(i);
    (void)message.dataAsHeader();

    // A message read from a frame frames again with the same address and status.
    const QByteArray again = message.serialStream();
    if (message.isValid() && !again.isEmpty()) {
        const EMS::EngineMessage reread(again);
        if (reread.header() != message.header() || reread.statusCode() != message.statusCode())
            FuzzEnvironment::fail("a frame written from a received message reads back differently");
    }
    return 0;
}
