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

// The engine side of the two spectrum analysers. They run on the graphic-EQ module above
// the equalisers' channels: analyser a takes its input on channel 30 + a and reads its
// 32 bands on channels 32 + 32a onwards. Its 66 meters stay subscribed while it exists.
class SpectrumAnalyser
{
public:
    static constexpr quint16 NumberOfAnalysers = 2;
    static constexpr quint16 NumberOfBands = 32;
    static constexpr quint16 FirstInputChannel = 30;
    static constexpr quint16 FirstBandChannel = 32;
    static constexpr quint8 InputMeterPoint = 200;
    static constexpr quint8 BandMeterPoint = 206;

    SpectrumAnalyser(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList);
    ~SpectrumAnalyser();

    SpectrumAnalyser(const SpectrumAnalyser&) = delete;
    SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

    // Only the source is the analyser's own; everything else is ignored.
    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route);

    void addInputMeters();
    void addOutputMeters();
    void removeInputMeters();
    void removeOutputMeters();

private:
    static ConsoleMessage inputMeterKey(quint16 analyser);
    static ConsoleMessage bandMeterKey(quint16 analyser, quint8 band);
    static EngineMessage::EngineHeader bandMeterHeader(quint16 analyser, quint16 band);

    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
    IMeterList* m_meterList;
};

} // namespace EMS
