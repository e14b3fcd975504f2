#pragma once

#include "worksurface/serial/FaderMode.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

// The messages the host sends to the components of a section, each of fixed length.
class ComponentSerialMessageCreator
{
public:
    static SerialMessage CreateLedBrightnessMessage(quint8 id, quint8 brightness, bool flag);
    static SerialMessage CreateFaderPositionMessage(quint8 id, quint16 position);
    static SerialMessage CreateFaderBackstopMessage(quint8 id, quint16 position);
    static SerialMessage CreateFaderDetentMessage(quint8 id, quint16 position);
    static SerialMessage CreateFaderModeMessage(quint8 id, FaderMode mode);
    // Red, green and blue are bits 16-23, 8-15 and 0-7 of the colour.
    static SerialMessage CreateRgbLedColorMessage(quint8 id, quint32 colour, bool flag);
    // Sections answer position requests for all their pots at once: the request goes to
    // device 0 whatever the id.
    static SerialMessage CreatePotPositionRequestMessage(quint8 id);
    static SerialMessage CreateMeterLevelMessage(quint8 id, quint8 level);
    static SerialMessage CreateMeterPeakMessage(quint8 id, quint8 peak);
};

} // namespace Kestrune::Worksurface
