#pragma once

#include "engine/mirror/EmsModule.h"

#include <vector>

namespace EMS {

class SoloChannel;

// Routes the solo buses through the engine's matrix (inputs 28 + 2n, 29 + 2n) to their
// own output pair (26 + 2n, 27 + 2n) and to the headphone pair (30, 31), whose results
// feed the headphone ports; switches each solo bus between stereo and mono listening.
class HeadphoneMonitor : public EmsModule
{
    Q_OBJECT

public:
    static constexpr quint16 HeadphoneChannel = 30;
    static constexpr quint16 FirstSoloMatrixInput = 28;
    static constexpr quint16 FirstSoloMatrixOutput = 26;
    static constexpr quint16 FirstHeadphonePort = 20;
    static constexpr quint16 HeadphonePortBand = 10;
    static constexpr int NodeOn = 0;
    static constexpr int NodeOff = 256;

    explicit HeadphoneMonitor(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender);

    void initialise(const std::vector<SoloChannel*>& soloChannels);
    void connectHeadphoneOutputs();
    void connectSoloInputs(SoloChannel* soloChannel);

public slots:
    void switchSoloMode(quint16 soloNumber, bool isStereo);
    void enableSoloToHeadphones(quint16 soloNumber, bool enabled);

private:
    void sendNodeMode(quint16 input, quint16 output, int mode);
    void sendRoute(quint16 channel, quint16 band, EngineMessage::EngineModule module,
                   EngineMessage::EngineHeader source);
};

} // namespace EMS
