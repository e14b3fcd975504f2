#pragma once

#include "engine/mirror/EmsModule.h"

#include <array>

namespace EMS {

// The strip's pan coefficients, twelve per engine channel on the Bussing module: the
// stereo pair (bands 1, 2), an LCR image blended with it (3-5), the front share (6-8),
// the rear share (9-11) and the LFE feed (12).
class PanModule : public EmsModule
{
    Q_OBJECT

public:
    static constexpr int NumberOfBands = 12;
    static constexpr float MinimumSpread = -1.0f;
    static constexpr float MaximumSpread = 0.5f;
    static constexpr float MinimumLfeDb = -60.0f;
    static constexpr float MaximumLfeDb = 20.0f;
    static constexpr int MaximumLfeState = 2;

    PanModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo, quint16 engineChannel,
              QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void setStereo(bool stereo) override;
    void setPostFadeInsert(bool on);

    void setStereoPanCoefficients();
    void setFrontPanCoefficients();
    void setRearPanCoefficients();
    void sendPanCoefficients();
    // What the engine gets for a band under the LFE state.
    float panCoefficientAfterLfeState(float value, int band) const;
    static float stereoNodeGain(float position, float atLeft, float atCentre, float atRight);

    // Bands 1 to 12 at index 0 to 11.
    const std::array<float, NumberOfBands>& leftCoefficients() const { return m_left; }
    const std::array<float, NumberOfBands>& rightCoefficients() const { return m_right; }

private:
    void recomputeAll();
    void setFrontFor(std::array<float, NumberOfBands>& leg, float l, float c, float r);
    void setRearFor(std::array<float, NumberOfBands>& leg);
    void sendLeg(const std::array<float, NumberOfBands>& leg, quint16 channel);

    float m_position = 0.0f;
    float m_rearLevel = 0.0f;
    std::array<float, NumberOfBands> m_left{};
    std::array<float, NumberOfBands> m_right{};
    float m_spread = 0.0f;
    float m_blend = 0.0f;
    int m_lfeState = 0;
    bool m_postFadeInsert = false;
};

} // namespace EMS
