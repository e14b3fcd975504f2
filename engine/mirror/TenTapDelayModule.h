#pragma once

#include "engine/mirror/EffectsModule.h"

namespace EMS {

// The ten-tap delay: tap k is band 16k of the left engine channel, its level legs bands
// 16k (left) and 16k+1 (right). Tap times are multiples of the delay; the levels follow
// a ramp in dB over the sounding taps and alternate their weight between the legs.
class TenTapDelayModule : public EffectsModule
{
    Q_OBJECT

public:
    static constexpr int NumberOfTaps = 10;
    static constexpr quint16 TapBandStep = 16;

    TenTapDelayModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                      quint16 engineChannel, quint16 slotNumber, QObject* parent);
    ~TenTapDelayModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void sendInitialParameters() override;

    void sendDryWetMix(float mix);
    void sendTapParameters(quint8 parameter, float value);
    void sendTapLevels();

private:
    int m_echoes = 1;
    float m_ramp = 0.0f;
    float m_spread = 0.0f;
};

} // namespace EMS
