#pragma once

#include "engine/manager/EngineManagerBase.h"
#include "engine/protocol/BinaryCodedDate.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/EngineMessenger.h"

#include <QTimer>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace Common {
class ILogger;
}

namespace Kestrune {
class IExoController;
namespace Engine {
class EffectSlot;
class EngineMeterFilterWrapper;
class IBusMaster;
class IConsoleChannel;
class IEngineConnection;
class IEngineMeterFilter;
class IEngineReceiveFilter;
class IEngineSendBuffer;
class IEngineSettings;
class NoSoloSource;
} // namespace Engine
} // namespace Kestrune

namespace EMS {

class GraphicEqs;
class HeadphoneMonitor;
class MatrixModule;
class MeterList;
class OscParser;
class SpectrumAnalyser;
class TestMeters;

// The root of the engine side: builds the engine-side mirror of the whole console, numbers
// every engine object, brings the engine into a known state, dispatches console messages
// to the mirror and handles what the engine sends back. One per program, in the engine
// thread.
class EngineManager : public EngineManagerBase
{
    Q_OBJECT

public:
    static constexpr int NumberOfEffectSlots = 8;
    static constexpr quint16 FirstSoloEngineChannel = 200;
    static constexpr quint16 FirstEffectEngineChannel = 205;
    static constexpr quint16 EffectEngineChannelStep = 4;
    // The master takes two engine channel pairs.
    static constexpr quint16 MasterEngineChannels = 4;
    static constexpr std::chrono::milliseconds CodeDatesInterval{500};
    static constexpr std::chrono::milliseconds SampleRatesInterval{1000};
    // A cold boot gives the engine this long before the first initial state.
    static constexpr std::chrono::milliseconds ColdBootPause{100};
    static constexpr float MeterUpdateRate = 0.05f;
    // Engine routes built here name the point by this parameter byte.
    static constexpr quint8 RouteParameter = 206;
    static constexpr quint8 InputTapParameter = 206;
    static constexpr quint8 OutputTapParameter = 200;
    // The analysers' inputs sit above the graphic equalisers' channels.
    static constexpr quint16 AnalyserChannelOffset = 30;
    // The solo buses' outputs leave the matrix at 26 + 2 * solo number.
    static constexpr quint16 FirstSoloMatrixResult = 26;
    // The local I/O write that the gain switch of socket 0 also uses.
    static constexpr quint8 LocalGainSwitchParameter = 245;
    static constexpr quint8 InitialSystemParameter = 37;
    static constexpr float MinimumTrimDb = -150.0f;
    static constexpr float MaximumTrimDb = 30.0f;
    // The ports whose sample rates are polled and kept, in this order.
    static constexpr std::array<ConsoleMessage::AudioPort, 7> SampleRatePorts{
        ConsoleMessage::MasterPort, ConsoleMessage::WordClockPort, ConsoleMessage::LocalAesPort,
        ConsoleMessage::PortixMadiPort, ConsoleMessage::HostPort, ConsoleMessage::Exo1Port,
        ConsoleMessage::Exo2Port};

    // One I/O meter tap: a socket of a port, input or output.
    struct MeterTap
    {
        ConsoleMessage::AudioPort port;
        quint16 socket;
        bool input;

        EngineMessage::EngineHeader header() const;
    };

    // The I/O meter taps in the order they are registered.
    static std::vector<MeterTap> ioMeterTaps();

    EngineManager(bool warmBoot, const std::shared_ptr<Common::ILogger>& logger,
                  std::shared_ptr<Kestrune::Engine::IEngineSettings> settings,
                  std::shared_ptr<Kestrune::IExoController> exoController,
                  std::shared_ptr<EngineMessenger> messenger);
    ~EngineManager() override;

    // IEngineManager
    void processConsoleMessage(const EMS::ConsoleMessage& message) override;
    void processMeterMessage(EMS::MeterMessageType type, float value) override;
    void closeEngineComms() override;
    void startEngineMessaging() override;
    void stopEngineMessaging() override;
    void resetEngine() override;
    void setSyncSource(Kestrune::SyncSourceOption source) override;
    SoloChannel* soloChannel(unsigned long index) const override;

    // Construction and initialisation
    void initialise();
    void initialiseChannels();
    void setupInputAndOutputMeters();
    void startMeters();
    void requestSampleRate(EMS::ConsoleMessage::AudioPort port);
    void installSendBuffer(const EngineMessenger::SendBufferFactory& factory);
    void installReceiveFilter(const std::shared_ptr<Kestrune::Engine::IEngineReceiveFilter>& filter);
    void installMeterFilter(const std::shared_ptr<Kestrune::Engine::IEngineMeterFilter>& filter);

    // Dispatch
    Kestrune::Engine::IConsoleChannel* findChannelForNumber(quint16 number) const;
    EngineMessage::EngineHeader getEngineRouteFromConsoleMessage(const ConsoleMessage& message);
    EngineMessage::EngineHeader consoleToEngineRoute(const ConsoleMessage& route) const;
    void processSystemMessage(const ConsoleMessage& message);
    void processChannelMessage(const ConsoleMessage& message);
    void processSoloMessage(const ConsoleMessage& message);
    void processFxMessage(const ConsoleMessage& message);
    void processMonitorMessage(const ConsoleMessage& message);
    void processMatrixMessage(const ConsoleMessage& message);
    void processIoMessage(const ConsoleMessage& message);
    void processOutputRouteMessage(const ConsoleMessage& message);
    void processStandardIoMessage(const ConsoleMessage& message);
    void processLocalIoMessage(const ConsoleMessage& message);

    // Replies and engine-wide state
    void receiveSampleRate(EMS::EngineMessage::AudioPort port, float rate);
    float sampleRate(EMS::ConsoleMessage::AudioPort port) const;
    void sendResetEngine();
    void stopMeters();
    void startTestMeters(int interval);
    void stopTestMeters();
    void pollStatus(bool on);

    // The graph, for those who inspect it.
    const std::vector<Kestrune::Engine::IConsoleChannel*>& channels() const { return m_channels; }
    const std::vector<MatrixModule*>& matrixModules() const { return m_matrixModules; }
    const std::vector<SoloChannel*>& soloChannels() const { return m_soloChannels; }
    const std::shared_ptr<Kestrune::Engine::NoSoloSource>& noSoloSource() const { return m_noSoloSource; }
    Kestrune::Engine::EffectSlot* effectSlot(int slot) const;
    MeterList* meterList() const { return m_meterList.get(); }
    TestMeters* testMeters() const { return m_testMeters.get(); }
    const std::shared_ptr<Kestrune::Engine::EngineMeterFilterWrapper>& meterFilter() const { return m_meterFilter; }
    QDate sharcCodeDate() const { return m_sharcCodeDate; }
    QDate fpgaCodeDate() const { return m_fpgaCodeDate; }
    bool codeDatesPolling() const { return m_codeDatesTimer.isActive(); }
    bool sampleRatesPolling() const { return m_sampleRatesTimer.isActive(); }

public slots:
    void sendEngineMessage(const EMS::EngineMessage& message) override;
    void createAndSendEngineMessage(quint16 channel, quint16 port_band_buss, EMS::EngineMessage::EngineModule module,
                                    quint8 parameter, float value);
    void receiveEngineMessage(const EMS::EngineMessage& message);
    void requestCodeDates();
    void requestSampleRates();

private:
    void buildGraph(const Kestrune::Engine::IEngineSettings& settings);
    void sendIntWrite(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter, int value);
    void sendValueWrite(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                        const QVariant& value);
    EngineMessage::EngineHeader soloRoute(const ConsoleMessage& route) const;
    EngineMessage::EngineHeader effectRoute(const ConsoleMessage& route) const;
    SoloChannel* findSoloChannelForNumber(quint16 number) const;
    void receiveSerialData(const EngineMessage& message);
    void receiveStatusBlock(const EngineMessage& message);

    std::unique_ptr<OscParser> m_oscParser;
    std::unique_ptr<MeterList> m_meterList;
    std::unique_ptr<TestMeters> m_testMeters;
    std::shared_ptr<Kestrune::IExoController> m_exoController;
    std::shared_ptr<Kestrune::Engine::EngineMeterFilterWrapper> m_meterFilter;
    std::vector<Kestrune::Engine::IConsoleChannel*> m_channels;
    // The master is no QObject; the manager owns it here and lists it in m_channels.
    std::unique_ptr<Kestrune::Engine::IBusMaster> m_master;
    std::vector<MatrixModule*> m_matrixModules;
    std::vector<SoloChannel*> m_soloChannels;
    std::shared_ptr<Kestrune::Engine::NoSoloSource> m_noSoloSource;
    std::shared_ptr<GraphicEqs> m_graphicEqs;
    std::shared_ptr<SpectrumAnalyser> m_spectrumAnalyser;
    std::array<std::unique_ptr<Kestrune::Engine::EffectSlot>, NumberOfEffectSlots> m_effectSlots;
    std::shared_ptr<HeadphoneMonitor> m_headphoneMonitor;
    std::shared_ptr<EngineMessenger> m_messenger;
    std::shared_ptr<Common::ILogger> m_logger;
    bool m_warmBoot;
    BinaryCodedDate m_sharcCodeDate;
    BinaryCodedDate m_fpgaCodeDate;
    QTimer m_codeDatesTimer;
    std::array<float, SampleRatePorts.size()> m_sampleRates{};
    QTimer m_sampleRatesTimer;
};

} // namespace EMS
