/*
 * Declares one static builder per kind of console message, all returning the message by value. A
 * builder picks the message type itself, so callers supply only the fields that vary.
 */
#pragma once

#include "engine/protocol/ChannelType.h"
#include "engine/protocol/ConsoleMessage.h"

#include <QVariant>

namespace EMS {

// The builders the model side uses for its console messages; each one fills every field
// at once, so the message comes out validated.
class ConsoleMessageFactory
{
public:
    // There is no state to hold, so instances are ruled out.
    ConsoleMessageFactory() = delete;

    // Only the low 8 bits of the parameter are kept.
    static ConsoleMessage createSystemMessage(int parameter, const QVariant& value);
    // The type selects between a channel and a solo channel message; only the first has its module
    // and band checked.
    static ConsoleMessage createChannelConsoleMessage(unsigned short channel, Kestrune::Engine::ChannelType type,
                                                      ConsoleMessage::ChannelModule module, unsigned char band,
                                                      ConsoleMessage::Parameter parameter, const QVariant& value);
    static ConsoleMessage createGraphicsEqualiserConsoleMessage(unsigned short equaliser, unsigned char band,
                                                                ConsoleMessage::Parameter parameter,
                                                                const QVariant& value);
    // The index must fit 16 bits, or it wraps.
    static ConsoleMessage createIoConsoleMessage(unsigned int index, unsigned char band, ConsoleMessage::AudioPort port,
                                                 ConsoleMessage::Parameter parameter, const QVariant& value);
    // The side ends up in the message's band field and must be 0 to 255.
    static ConsoleMessage createEffectMessage(unsigned short slot, unsigned short side,
                                              ConsoleMessage::FxParameter parameter, const QVariant& value);
    static ConsoleMessage createMatrixInputMessage(unsigned short matrixInput, unsigned char band,
                                                   ConsoleMessage::Parameter parameter, const QVariant& value);
};

} // namespace EMS
