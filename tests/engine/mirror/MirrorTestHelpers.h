/*
 * Builds the engine headers and console messages that the mirror tests feed to modules, so that a
 * test spells out only the fields it cares about.
 */
#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <QVariant>

// Short builders for the engine mirror tests.
namespace MirrorTest {

inline EMS::EngineMessage::EngineHeader header(quint16 channel, quint16 band, EMS::EngineMessage::EngineModule module,
                                               quint8 parameter)
{
    return EMS::EngineMessage::makeHeader(channel, band, module, parameter);
}

// The band is narrowed to quint8, so values outside 0 to 255 would wrap. The message goes to
// console channel 1 unless a test says otherwise.
inline EMS::ConsoleMessage channelMessage(EMS::ConsoleMessage::ChannelModule module, int band, int parameter,
                                          const QVariant& value, quint16 channel = 1)
{
    return EMS::ConsoleMessage(EMS::ConsoleMessage::ChannelMessage, channel, module, quint8(band),
                               EMS::ConsoleMessage::Parameter(parameter), value);
}

} // namespace MirrorTest
