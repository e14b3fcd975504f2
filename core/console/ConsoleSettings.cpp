/*
 * Answers questions about the console's fixed layout and limits from compile-time constants, and
 * keeps two user choices, automatic rack update and EXO logging level, in QSettings. The built-in
 * defaults apply until loadSettings has been called. A setter changes the atomic copy and then
 * writes the store under the mutex, which also guards the reserved ports, while the getters read
 * the atomics without locking. Model, name and developer mode are asked of the console information
 * at each call.
 */
#include "core/console/ConsoleSettings.h"

#include "core/console/IConsoleInfo.h"

#include <QDir>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>

namespace Kestrune::Core {

// QSettings finds its storage by the organisation and application names and each value by its key.
// Changing any of these four strings leaves the values already stored unread.
const char* const ConsoleSettings::Organisation = "Quorvel";
const char* const ConsoleSettings::Application = "CoreConsoleSettings";
const char* const ConsoleSettings::RackAutoUpdateKey = "v2424_rack_auto_update";
const char* const ConsoleSettings::ExoLoggingLevelKey = "exo_logging_level";
// Begins with a slash because pluginDirectory appends it directly to the home path.
const char* const ConsoleSettings::PluginDirectoryName = "/.plugins";

namespace {
// Takes Debug as the lowest level and Warning as the highest. A level outside that range would
// still be written by setExoLoggingLevel but dropped at the next load.
bool isLoggingLevel(int value)
{
    return value >= int(Kestrune::Engine::LoggingLevel::Debug) && value <= int(Kestrune::Engine::LoggingLevel::Warning);
}
} // namespace

ConsoleSettings::ConsoleSettings(IConsoleInfo* consoleInfo)
    : m_consoleInfo(consoleInfo)
    , m_settings(QString::fromLatin1(Organisation), QString::fromLatin1(Application))
{
}

void ConsoleSettings::loadSettings()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The current value serves as the fallback, so a missing key changes nothing.
    m_automaticV2424RackUpdate = m_settings.value(RackAutoUpdateKey, m_automaticV2424RackUpdate.load()).toBool();

    const QVariant stored = m_settings.value(ExoLoggingLevelKey);
    // A missing key is normal before the first change and is passed over without a warning.
    if (!stored.isValid())
        return;
    bool ok = false;
    const int level = stored.toInt(&ok);
    // Text that is not a number fails the first test and a number outside the enum's range fails
    // the second. In both cases the current level stays, so no invalid enum value gets past this
    // point.
    if (ok && isLoggingLevel(level))
        m_exoLoggingLevel = Kestrune::Engine::LoggingLevel(level);
    else
        qWarning("ConsoleSettings: ignoring the stored EXO logging level \"%s\"", qPrintable(stored.toString()));
}

unsigned short ConsoleSettings::firstInputChannelEngineId() const
{
    return FirstInputChannelEngineId;
}

unsigned short ConsoleSettings::firstBusChannelEngineId() const
{
    return FirstBusChannelEngineId;
}

unsigned short ConsoleSettings::masterBusChannelEngineId() const
{
    return MasterBusChannelEngineId;
}

unsigned short ConsoleSettings::firstSoloChannelEngineId() const
{
    return FirstSoloChannelEngineId;
}

unsigned short ConsoleSettings::masterBusId() const
{
    return MasterBusId;
}

unsigned short ConsoleSettings::numberOfInputChannels() const
{
    return NumberOfInputChannels;
}

unsigned short ConsoleSettings::numberOfBusChannels() const
{
    return NumberOfBusChannels;
}

unsigned short ConsoleSettings::numberOfSoloChannels() const
{
    return NumberOfSoloChannels;
}

unsigned short ConsoleSettings::numberOfMatrixChannels() const
{
    return NumberOfMatrixChannels;
}

unsigned short ConsoleSettings::numberOfMatrixInputs() const
{
    return NumberOfMatrixInputs;
}

bool ConsoleSettings::automaticV2424RackUpdateEnabled() const
{
    return m_automaticV2424RackUpdate.load();
}

// Outside developer mode the card logs at Info whatever was chosen before.
Kestrune::Engine::LoggingLevel ConsoleSettings::exoLoggingLevel() const
{
    // The chosen level is kept meanwhile and applies again as soon as developer mode is on.
    if (m_consoleInfo && m_consoleInfo->inDeveloperMode())
        return m_exoLoggingLevel.load();
    return Kestrune::Engine::LoggingLevel::Info;
}

int ConsoleSettings::consoleType() const
{
    return m_consoleInfo ? m_consoleInfo->consoleType() : 0;
}

QString ConsoleSettings::consoleName() const
{
    return m_consoleInfo ? m_consoleInfo->consoleName() : QString();
}

unsigned short ConsoleSettings::numberOfEqualiserBands() const
{
    return NumberOfEqualiserBands;
}

unsigned short ConsoleSettings::numberOfControlGroupChannels() const
{
    return NumberOfControlGroupChannels;
}

unsigned short ConsoleSettings::firstMatrixChannelEngineId() const
{
    return FirstMatrixChannelEngineId;
}

unsigned short ConsoleSettings::firstControlGroupChannelOscId() const
{
    return FirstControlGroupChannelOscId;
}

unsigned short ConsoleSettings::numberOfGraphicEqualisers() const
{
    return NumberOfGraphicEqualisers;
}

unsigned short ConsoleSettings::numberOfEffects() const
{
    return NumberOfEffects;
}

unsigned short ConsoleSettings::maxMultiBandProcessorCount() const
{
    return MaxMultiBandProcessorCount;
}

unsigned short ConsoleSettings::maxValvoraCount() const
{
    return MaxValvoraCount;
}

unsigned short ConsoleSettings::maxSharcDelayCount() const
{
    return MaxSharcDelayCount;
}

unsigned short ConsoleSettings::maxChannelsInGangCount() const
{
    return MaxChannelsInGangCount;
}

unsigned short ConsoleSettings::maxDynamicEqualiserCount() const
{
    return MaxDynamicEqualiserCount;
}

unsigned short ConsoleSettings::maxPresetCount() const
{
    return MaxPresetCount;
}

QString ConsoleSettings::pluginDirectory() const
{
    return QDir::homePath() + QLatin1String(PluginDirectoryName);
}

unsigned short ConsoleSettings::maxExoSupportedInputSockets() const
{
    return MaxExoSupportedInputSockets;
}

unsigned short ConsoleSettings::maxExoSupportedOutputSockets() const
{
    return MaxExoSupportedOutputSockets;
}

void ConsoleSettings::setAutomaticV2424RackUpdate(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unchanged value costs no disk access. It also means that the default is not written to
    // the store until the setting has first been changed away from it.
    if (m_automaticV2424RackUpdate.load() == enabled)
        return;
    m_automaticV2424RackUpdate = enabled;
    m_settings.setValue(RackAutoUpdateKey, enabled);
    // Written out at once, so the choice does not depend on an orderly shutdown.
    m_settings.sync();
}

void ConsoleSettings::setExoLoggingLevel(Kestrune::Engine::LoggingLevel level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compares with the chosen level and not with exoLoggingLevel(), which reports Info outside
    // developer mode and could hide a real change.
    if (m_exoLoggingLevel.load() == level)
        return;
    m_exoLoggingLevel = level;
    // Stored as a number, which makes the enum's numbering part of the stored format.
    m_settings.setValue(ExoLoggingLevelKey, int(level));
    m_settings.sync();
}

bool ConsoleSettings::reservePort(quint16 port)
{
    // Search and insertion share one lock, so two threads cannot both reserve the same port. This
    // is bookkeeping only: no socket is opened or tested.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_reservedPorts.begin(), m_reservedPorts.end(), port) != m_reservedPorts.end())
        return false;
    m_reservedPorts.push_back(port);
    return true;
}

void ConsoleSettings::releasePort(quint16 port)
{
    // Releasing a port that was not reserved changes nothing.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reservedPorts.erase(std::remove(m_reservedPorts.begin(), m_reservedPorts.end(), port), m_reservedPorts.end());
}

} // namespace Kestrune::Core
