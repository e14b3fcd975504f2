/*
 * Keeps a copy of each band's settings beside the engine's, because the filter mode is packed from
 * three of them and the dynamics settings are sent again at every switch-on. The public methods
 * that take a band ignore numbers from NumberOfBands up, except addMeter and removeMeter, which do
 * not check.
 */
#pragma once

#include "engine/mirror/MeteredModule.h"
#include "engine/mirror/ModuleRoute.h"

#include <array>

namespace EMS {

// The four-band parametric EQ of a strip with its per-band dynamic EQ, engine module EQ.
// Owns the EQ's place in the strip's chain (its source route) and its dynamic-EQ meters.
class EqModule : public MeteredModule
{
    Q_OBJECT

public:
    static constexpr int NumberOfBands = 4;
    // Must stay below 8, the weight of the band flag in the filter mode.
    static constexpr int MaximumBandType = 4;
    static constexpr float MinimumThresholdDb = -60.0f;
    static constexpr float MinimumRatio = 1.0f;
    static constexpr float MaximumRatio = 10.0f;
    static constexpr int DynamicModeOn = 16;
    // Matched as a console message parameter, not sent as an engine one.
    static constexpr quint8 BandFlag = 25;
    static constexpr quint8 BandMeterPoint = 208;

    EqModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList, bool stereo,
             quint16 engineChannel, quint16 consoleChannel, const Kestrune::Engine::ModuleRoute& sourceRoute,
             bool centreLeg, QObject* parent);
    ~EqModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;

    void sendFilterMode(quint8 band);
    void sendDynParameters(quint8 band);
    void switchDynamicEq(quint8 band, bool on);
    // Sends the new source to both legs, but only if it differs from the stored one.
    void setSourceModuleRoute(const Kestrune::Engine::ModuleRoute& route);
    const Kestrune::Engine::ModuleRoute& inputRoute() const { return m_inputRoute; }
    const Kestrune::Engine::ModuleRoute& outputRoute() const { return m_outputRoute; }
    const Kestrune::Engine::ModuleRoute& sourceRoute() const { return m_sourceRoute; }

    void addMeter(int band, ConsoleMessage::Parameter parameter) override;
    void removeMeter(int band, ConsoleMessage::Parameter parameter) override;

private:
    ConsoleMessage meterKey(int band, ConsoleMessage::Parameter parameter) const;

    Kestrune::Engine::ModuleRoute m_inputRoute;
    Kestrune::Engine::ModuleRoute m_outputRoute;
    bool m_centreLeg;
    Kestrune::Engine::ModuleRoute m_sourceRoute;
    std::array<int, NumberOfBands> m_bandType{ { 1, 1, 1, 1 } };
    std::array<bool, NumberOfBands> m_bandFlag{};
    // Also tells which bands have a meter to remove, so change it only through switchDynamicEq.
    std::array<bool, NumberOfBands> m_dynamicEqOn{};
    std::array<float, NumberOfBands> m_ratio{ { 3.0f, 3.0f, 3.0f, 3.0f } };
    // Linear gain, not dB: 0.1 corresponds to -20 dB.
    std::array<float, NumberOfBands> m_threshold{ { 0.1f, 0.1f, 0.1f, 0.1f } };
    std::array<int, NumberOfBands> m_dynamicsMode{ { DynamicModeOn, DynamicModeOn, DynamicModeOn, DynamicModeOn } };
};

} // namespace EMS
