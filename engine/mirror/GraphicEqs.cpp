/*
 * Translates console messages for the graphic equalisers into engine messages and holds their
 * meter subscriptions from construction to destruction. Addresses pass straight through and only
 * values are converted. The meter list is a plain pointer that the destructor uses again, so it
 * must outlive this object; when it is null, metering is skipped.
 */
#include "engine/mirror/GraphicEqs.h"

#include "engine/mirror/EmsModule.h"
#include "engine/protocol/IEngineMessageSender.h"
#include "engine/protocol/IMeterList.h"

namespace EMS {

GraphicEqs::GraphicEqs(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList)
    : m_sender(std::move(sender))
    , m_meterList(meterList)
{
    addMeters(ConsoleMessage::LeftMeter);
    addMeters(ConsoleMessage::OutputLeftMeter);
}

GraphicEqs::~GraphicEqs()
{
    removeMeters(ConsoleMessage::LeftMeter);
    removeMeters(ConsoleMessage::OutputLeftMeter);
}

void GraphicEqs::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    // Console channel, band and parameter number are used unchanged as the engine address, so the
    // switch below has only the value to fill in.
    EngineMessage engineMessage(message.channel(), message.band(), EngineMessage::GraphicEQ, message.parameter(),
                                true);
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource:
        engineMessage.setValue(route);
        break;
    case ConsoleMessage::BlockOn:
        // The engine's switch means bypassed.
        engineMessage.setValue(message.boolValue() ? 0 : 1);
        break;
    case ConsoleMessage::BandGain:
        // Band gain stays in dB, while the trim below goes through dbToGain first.
        engineMessage.setValue(message.floatValue(-MaximumBandGainDb, MaximumBandGainDb));
        break;
    case ConsoleMessage::GraphicEqTrim:
        engineMessage.setValue(EmsModule::dbToGain(message.floatValue(-MaximumTrimDb, MaximumTrimDb)));
        break;
    case ConsoleMessage::LeftSignal:
    case ConsoleMessage::ClearSignal:
        // Returning instead of breaking keeps these two from reaching sendMessage.
        return;
    default:
        break;
    }
    if (m_sender)
        m_sender->sendMessage(engineMessage);
}

void GraphicEqs::addMeters(ConsoleMessage::Parameter parameter)
{
    if (!m_meterList)
        return;
    // LeftMeter selects point 200; any other parameter is taken as the output and selects 206.
    const quint8 point = parameter == ConsoleMessage::LeftMeter ? InputMeterPoint : OutputMeterPoint;
    for (quint16 g = 0; g < NumberOfMeteredEqualisers; ++g) {
        ConsoleMessage key = meterKey(g, parameter);
        m_meterList->addMeter(&key, EngineMessage::makeHeader(g, 0, EngineMessage::GraphicEQ, point));
    }
}

void GraphicEqs::removeMeters(ConsoleMessage::Parameter parameter)
{
    if (!m_meterList)
        return;
    for (quint16 g = 0; g < NumberOfMeteredEqualisers; ++g) {
        // Built by the same helper as in addMeters, so that the key matches the one subscribed.
        ConsoleMessage key = meterKey(g, parameter);
        m_meterList->removeMeter(&key);
    }
}

ConsoleMessage GraphicEqs::meterKey(quint16 equaliser, ConsoleMessage::Parameter parameter)
{
    return ConsoleMessage(ConsoleMessage::GraphicEqMessage, equaliser, ConsoleMessage::ConfigurationModule, 0,
                          parameter, QVariant(0));
}

} // namespace EMS
