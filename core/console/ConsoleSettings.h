/*
 * Declares one object that serves as the console's settings and, through its port reservations, as
 * the server connection manager. The layout is held in public constants for use at compile time,
 * and the virtual getters hand the same numbers to code that knows only the interface. Just the
 * two user choices and the port list change while the program runs.
 */
#pragma once

#include "core/console/IConsoleSettings.h"
#include "core/console/IServerConnectionManager.h"

#include <QSettings>

#include <atomic>
#include <mutex>
#include <vector>

namespace Kestrune::Core {

class IConsoleInfo;

// The mutex and the QSettings member make this class impossible to copy, so it has to be shared by
// pointer or reference.
class ConsoleSettings : public IConsoleSettings, public Kestrune::IServerConnectionManager
{
public:
    // The engine ids form blocks that must not overlap when a count below is changed. Inputs take
    // 0 to 59, buses 64 to 87, the master bus 88, matrices 89 to 96 and solo channels 100 to 101.
    static constexpr unsigned short FirstInputChannelEngineId = 0;
    static constexpr unsigned short FirstBusChannelEngineId = 64;
    static constexpr unsigned short MasterBusChannelEngineId = 88;
    static constexpr unsigned short FirstMatrixChannelEngineId = 89;
    static constexpr unsigned short FirstSoloChannelEngineId = 100;
    // Belongs to a separate numbering. It starts at 0 just as the input engine ids do, so the two
    // kinds of id must not be mixed.
    static constexpr unsigned short FirstControlGroupChannelOscId = 0;
    // Follows the last bus: the 24 buses count from 0 to 23, and 64 + 24 gives the master's engine
    // id 88. These values have to change together.
    static constexpr unsigned short MasterBusId = 24;
    static constexpr unsigned short NumberOfInputChannels = 60;
    static constexpr unsigned short NumberOfBusChannels = 24;
    static constexpr unsigned short NumberOfSoloChannels = 2;
    static constexpr unsigned short NumberOfMatrixChannels = 8;
    static constexpr unsigned short NumberOfMatrixInputs = 10;
    static constexpr unsigned short NumberOfEqualiserBands = 4;
    static constexpr unsigned short NumberOfControlGroupChannels = 10;
    static constexpr unsigned short NumberOfGraphicEqualisers = 16;
    static constexpr unsigned short NumberOfEffects = 8;
    // This maximum and those for Valvora, SHARC delay and dynamic equaliser are the ceilings that
    // ConsoleLimitMonitor counts against.
    static constexpr unsigned short MaxMultiBandProcessorCount = 21;
    static constexpr unsigned short MaxValvoraCount = 21;
    static constexpr unsigned short MaxSharcDelayCount = 6;
    static constexpr unsigned short MaxChannelsInGangCount = 10;
    // Counts channels, not bands: 21 channels with all 4 bands dynamic, 84 bands in all, still
    // fit.
    static constexpr unsigned short MaxDynamicEqualiserCount = 21;
    static constexpr unsigned short MaxPresetCount = 250;
    static constexpr unsigned short MaxExoSupportedInputSockets = 64;
    static constexpr unsigned short MaxExoSupportedOutputSockets = 64;

    static const char* const Organisation;
    static const char* const Application;
    static const char* const RackAutoUpdateKey;
    static const char* const ExoLoggingLevelKey;
    static const char* const PluginDirectoryName;

    // The console information may be null: then the smaller model, no name and no
    // developer mode.
    explicit ConsoleSettings(IConsoleInfo* consoleInfo);

    void loadSettings();

    unsigned short firstInputChannelEngineId() const override;
    unsigned short firstBusChannelEngineId() const override;
    unsigned short masterBusChannelEngineId() const override;
    unsigned short firstSoloChannelEngineId() const override;
    unsigned short masterBusId() const override;
    unsigned short numberOfInputChannels() const override;
    unsigned short numberOfBusChannels() const override;
    unsigned short numberOfSoloChannels() const override;
    unsigned short numberOfMatrixChannels() const override;
    unsigned short numberOfMatrixInputs() const override;

    bool automaticV2424RackUpdateEnabled() const override;
    Kestrune::Engine::LoggingLevel exoLoggingLevel() const override;
    int consoleType() const override;
    QString consoleName() const override;
    unsigned short numberOfEqualiserBands() const override;
    unsigned short numberOfControlGroupChannels() const override;
    unsigned short firstMatrixChannelEngineId() const override;
    unsigned short firstControlGroupChannelOscId() const override;
    unsigned short numberOfGraphicEqualisers() const override;
    unsigned short numberOfEffects() const override;
    unsigned short maxMultiBandProcessorCount() const override;
    unsigned short maxValvoraCount() const override;
    unsigned short maxSharcDelayCount() const override;
    unsigned short maxChannelsInGangCount() const override;
    unsigned short maxDynamicEqualiserCount() const override;
    unsigned short maxPresetCount() const override;
    QString pluginDirectory() const override;
    unsigned short maxExoSupportedInputSockets() const override;
    unsigned short maxExoSupportedOutputSockets() const override;
    void setAutomaticV2424RackUpdate(bool enabled) override;
    void setExoLoggingLevel(Kestrune::Engine::LoggingLevel level) override;

    // Returns false when the port is already reserved. A caller that got true holds the port until
    // it passes it to releasePort.
    bool reservePort(quint16 port) override;
    void releasePort(quint16 port) override;

private:
    // Not owned, and used by getters at any time, so it has to outlive this object unless it is
    // null.
    IConsoleInfo* m_consoleInfo;
    // The GUI thread and the plug-in thread both change the port list and the
    // persisted settings; the engine thread reads the settings, hence the atomics.
    std::mutex m_mutex;
    // Used only under the mutex once construction is done.
    QSettings m_settings;
    // Holds each port at most once and lives only in memory, so it starts empty at every run.
    std::vector<quint16> m_reservedPorts;
    // The initial values here and below are what a first start uses, when nothing is stored yet.
    std::atomic<bool> m_automaticV2424RackUpdate{true};
    // Always the chosen level, even while exoLoggingLevel() reports Info in its place.
    std::atomic<Kestrune::Engine::LoggingLevel> m_exoLoggingLevel{Kestrune::Engine::LoggingLevel::Info};
};

} // namespace Kestrune::Core
