#pragma once

#include "engine/mirror/EffectsModule.h"

namespace EMS {

// The studio delay on the engine's SHARC DSP. Every write reaches band b and b+1 of the
// left engine channel. Keeps the feedback so that it can move between the straight and
// the cross feedback parameter.
class SharcDelayModule : public EffectsModule
{
    Q_OBJECT

public:
    // Engine parameters of the SHARC delay.
    enum DelayParameter : quint8 {
        DelayTime = 2,
        StraightFeedback = 3,
        CrossFeedback = 4,
        Filter = 6,
        WetLevel = 10,
        DryLevel = 11,
        ModulationRate = 12,
        ModulationDepth = 13,
        ModulationShape = 15,
        DiffuserTime = 17,
        DiffuserLevel = 18,
        // Written on its own band only.
        SingleBandParameter = 37,
    };

    SharcDelayModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                     quint16 engineChannel, quint16 slotNumber, QObject* parent);
    ~SharcDelayModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void sendInitialParameters() override;

    void sendDelayParameter(quint16 band, quint8 parameter, float value);
    void setFeedback(float feedback);
    void sendFeedback();
    void sendDryWetMix(float mix);
    void sendDiffuser(bool on);

    float feedback() const { return m_feedback; }
    bool crossFeedback() const { return m_crossFeedback; }

private:
    float m_feedback = 0.0f;
    bool m_crossFeedback = false;
};

} // namespace EMS
