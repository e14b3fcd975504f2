#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <memory>

namespace Kestrune {
namespace Engine {
class IEngineMessageSender;
}
} // namespace Kestrune

namespace EMS {

class IMeterList;

// Every graphic equaliser of the engine: equaliser g is engine channel g of the graphic-EQ
// module. Keeps the equalisers' input and output meters subscribed while it exists.
class GraphicEqs
{
public:
    // The engine has meters for this many equalisers, more than a console uses.
    static constexpr quint16 NumberOfMeteredEqualisers = 30;
    static constexpr float MaximumBandGainDb = 12.0f;
    static constexpr float MaximumTrimDb = 18.0f;
    static constexpr quint8 InputMeterPoint = 200;
    static constexpr quint8 OutputMeterPoint = 206;

    GraphicEqs(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList);
    ~GraphicEqs();

    GraphicEqs(const GraphicEqs&) = delete;
    GraphicEqs& operator=(const GraphicEqs&) = delete;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route);

    // One meter per equaliser for the input (240) or output (242) tap.
    void addMeters(ConsoleMessage::Parameter parameter);
    void removeMeters(ConsoleMessage::Parameter parameter);

private:
    static ConsoleMessage meterKey(quint16 equaliser, ConsoleMessage::Parameter parameter);

    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
    IMeterList* m_meterList;
};

} // namespace EMS
