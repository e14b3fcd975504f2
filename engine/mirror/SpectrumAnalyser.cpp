/*
 * Subscribes the analysers' input and band meters for the lifetime of the object and forwards
 * source selections to the engine. Adding and removing build their keys with the same helpers, so
 * each removal names exactly what was added. The meter list is a plain pointer used again in the
 * destructor, so it must outlive this object; when it is null, the meter methods do nothing.
 */
#include "engine/mirror/SpectrumAnalyser.h"

#include "engine/protocol/IEngineMessageSender.h"
#include "engine/protocol/IMeterList.h"

namespace EMS {

SpectrumAnalyser::SpectrumAnalyser(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender,
                                   IMeterList* meterList)
    : m_sender(std::move(sender))
    , m_meterList(meterList)
{
    addInputMeters();
    addOutputMeters();
}

SpectrumAnalyser::~SpectrumAnalyser()
{
    removeInputMeters();
    removeOutputMeters();
}

void SpectrumAnalyser::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    // Without a sender even a source selection is ignored.
    if (message.parameter() != ConsoleMessage::LeftSource || !m_sender)
        return;
    // The console's analyser number is shifted to its engine channel, so analyser 1 is addressed
    // on channel 31. The chosen source travels as the value.
    EngineMessage engineMessage(quint16(FirstInputChannel + message.channel()), message.band(),
                                EngineMessage::GraphicEQ, EngineMessage::InputSource, true);
    engineMessage.setValue(route);
    m_sender->sendMessage(engineMessage);
}

void SpectrumAnalyser::addInputMeters()
{
    if (!m_meterList)
        return;
    for (quint16 a = 0; a < NumberOfAnalysers; ++a) {
        ConsoleMessage key = inputMeterKey(a);
        m_meterList->addMeter(&key, EngineMessage::makeHeader(FirstInputChannel + a, 0, EngineMessage::GraphicEQ,
                                                              InputMeterPoint));
    }
}

void SpectrumAnalyser::addOutputMeters()
{
    if (!m_meterList)
        return;
    for (quint16 a = 0; a < NumberOfAnalysers; ++a) {
        for (quint16 b = 0; b < NumberOfBands; ++b) {
            ConsoleMessage key = bandMeterKey(a, quint8(b));
            m_meterList->addMeter(&key, bandMeterHeader(a, b));
        }
    }
}

void SpectrumAnalyser::removeInputMeters()
{
    if (!m_meterList)
        return;
    // Removal needs only the key; the engine header given when adding is not repeated.
    for (quint16 a = 0; a < NumberOfAnalysers; ++a) {
        ConsoleMessage key = inputMeterKey(a);
        m_meterList->removeMeter(&key);
    }
}

void SpectrumAnalyser::removeOutputMeters()
{
    if (!m_meterList)
        return;
    for (quint16 a = 0; a < NumberOfAnalysers; ++a) {
        for (quint16 b = 0; b < NumberOfBands; ++b) {
            ConsoleMessage key = bandMeterKey(a, quint8(b));
            m_meterList->removeMeter(&key);
        }
    }
}

ConsoleMessage SpectrumAnalyser::inputMeterKey(quint16 analyser)
{
    return ConsoleMessage(ConsoleMessage::AnalyserMessage, analyser, ConsoleMessage::ConfigurationModule, 0,
                          ConsoleMessage::LeftMeter, QVariant(0));
}

// For band 0 this differs from the input meter's key only in its parameter, which keeps the two
// entries apart.
ConsoleMessage SpectrumAnalyser::bandMeterKey(quint16 analyser, quint8 band)
{
    return ConsoleMessage(ConsoleMessage::AnalyserMessage, analyser, ConsoleMessage::ConfigurationModule, band,
                          ConsoleMessage::OutputLeftMeter, QVariant(0));
}

// Each analyser takes a block of 32 channels: band 5 of analyser 1 is 32 + 32 * 1 + 5 = 69, and
// the last band of that analyser is on 95.
EngineMessage::EngineHeader SpectrumAnalyser::bandMeterHeader(quint16 analyser, quint16 band)
{
    return EngineMessage::makeHeader(quint16(FirstBandChannel + NumberOfBands * analyser + band), 0,
                                     EngineMessage::GraphicEQ, BandMeterPoint);
}

} // namespace EMS
