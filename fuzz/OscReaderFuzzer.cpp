// Fuzz target: an OSC packet read into a console message (address and value), the value
// decoder at several argument positions, and address matching against a prefix of the
// packet used as a pattern.
#include "fuzz/FuzzEnvironment.h"

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/OscParser.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    static const EMS::OscParser parser;
    const QByteArray packet(reinterpret_cast<const char*>(data), int(size));

    EMS::ConsoleMessage message;
    parser.parse(&message, packet);
    // A message read from an address writes an address again.
    if (message.isValid())
        (void)parser.oscPath(&message);

    const int comma = packet.indexOf(',');
    if (comma >= 0) {
        for (int index = -1; index < 4; ++index)
            (void)EMS::OscParser::getOscValue(packet.mid(comma), index);
    }
    const int split = size > 0 ? int(data[0] % (size + 1)) : 0;
    (void)EMS::OscParser::oscMatches(packet.mid(split), packet.left(split));
    return 0;
}
