#pragma once

#include "engine/mirror/MeteredModule.h"
#include "engine/mirror/ModuleRoute.h"

#include <array>

namespace EMS {

class DynamicsMessageQueue;

// The engine Dynamics module of a strip: a first processor, single or three-band
// multiband (engine bands 0-2), a second processor on band 3 with its key input, the
// link of the two legs, the meters and the dynamics' place in the strip's chain.
class DynamicsModule : public MeteredModule
{
    Q_OBJECT

public:
    static constexpr int NumberOfBands = 4;
    static constexpr int SecondProcessorBand = 3;
    static constexpr float MaximumGainDb = 40.0f;
    static constexpr float MinimumRangeDb = -90.0f;
    static constexpr float MinimumThresholdDb = -60.0f;
    static constexpr quint8 LevelMeterPoint = 200;
    static constexpr quint8 BandMeterPoint = 208;
    static constexpr quint8 KeyedBandMeterPoint = 209;
    // First-processor modes with their own band handling.
    static constexpr int SingleMode = 0;
    static constexpr int MultibandMode = 4;
    static constexpr int ThirdBandMode = 5;
    // Band states of the DynMonitorMode parameter.
    static constexpr int BandWorking = 0;
    static constexpr int BandOff = 1;
    static constexpr int BandNotListened = 2;

    DynamicsModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                   bool stereo, quint16 engineChannel, quint16 consoleChannel,
                   const Kestrune::Engine::ModuleRoute& sourceRoute, bool centreLeg, QObject* parent);
    ~DynamicsModule() override;

    // Second-processor messages wait while the queue holds them.
    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;

    void initialise();
    void setStereo(bool stereo) override;
    void setSourceModuleRoute(const Kestrune::Engine::ModuleRoute& route);
    void setDynamicsKeyInput(EngineMessage::EngineHeader header);
    const Kestrune::Engine::ModuleRoute& inputRoute() const { return m_inputRoute; }
    const Kestrune::Engine::ModuleRoute& outputRoute() const { return m_outputRoute; }
    const Kestrune::Engine::ModuleRoute& sourceRoute() const { return m_sourceRoute; }
    DynamicsMessageQueue* messageQueue() const { return m_queue; }

    void addMeter(int band, ConsoleMessage::Parameter parameter) override;
    void removeMeter(int band, ConsoleMessage::Parameter parameter) override;
    void addDynamicsMeters(int processor);
    void setupMultiband();
    void sendKeyRoute();
    void sendDynamicsLink(bool linked, bool notOverridable);
    void switchDynamicsMode(int band);
    void switchDynamics1Bypass();
    void switchDynamics2KeyListen();
    void sendDynamicsKeySelect();

public slots:
    void processConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);

private:
    ConsoleMessage meterKey(int band, ConsoleMessage::Parameter parameter) const;
    void setKeyRoute(EngineMessage::EngineHeader route);
    void sendBandState(quint8 band, int state);

    Kestrune::Engine::ModuleRoute m_inputRoute;
    Kestrune::Engine::ModuleRoute m_outputRoute;
    Kestrune::Engine::ModuleRoute m_sourceRoute;
    bool m_centreLeg;
    int m_firstMode = SingleMode;
    int m_secondMode = 1;
    EngineMessage::EngineHeader m_keyRoute;
    bool m_firstOn = false;
    bool m_secondOn = false;
    std::array<bool, 3> m_bandOn{ { true, true, true } };
    std::array<bool, NumberOfBands> m_listen{};
    DynamicsMessageQueue* m_queue;
};

} // namespace EMS
