/*
 * Answers plug-ins' questions about the console and the open session's channel layout, and passes
 * on their requests to save. Reads go to the settings, session and repository objects at the
 * moment of the call, with nothing cached here, while writes emit signals that the constructor
 * ties to the session. Channel counts, stereo modes and bus modes walk the same lists and place
 * the master after the last bus, so an index into one answer for the Bus type fits the others.
 */
#include "plugins/ConsolePropertyController.h"

#include "core/console/BusMode.h"
#include "core/console/ChannelMode.h"
#include "core/console/IBusChannel.h"
#include "core/console/IConsoleSettings.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "core/session/IPluginDataRepository.h"
#include "core/session/ISession.h"
#include "core/session/ISessionManager.h"

#include <algorithm>

namespace Kestrune::Core {

namespace {

using Kestrune::InterfaceBusMode;
using Kestrune::InterfaceChannelType;
using Kestrune::InterfaceStereoMode;
using KestruneCore::BusMode;

// A null channel, or a mode other than Stereo, counts as NotStereo, so list entries can be passed
// in unchecked.
InterfaceStereoMode stereoModeOf(const KestruneCore::IChannel* channel)
{
    return channel && channel->stereoModeProperty.value() == Kestrune::Core::ChannelMode::Stereo
               ? InterfaceStereoMode::Stereo
               : InterfaceStereoMode::NotStereo;
}

// Adds one entry per pointer in list order, null ones included, so the list grows by exactly the
// size that channelCount reads.
template<typename Channel>
void appendStereoModes(const std::vector<Channel*>& channels, std::vector<InterfaceStereoMode>& modes)
{
    for (const Channel* channel : channels)
        modes.push_back(stereoModeOf(channel));
}

bool hasBusMode(const KestruneCore::IBusChannel* bus, BusMode mode)
{
    return bus && bus->busModeProperty.value() == mode;
}

// Narrows to the 16-bit type of the plug-in interface; a size above 65535 would keep just its low
// 16 bits.
quint16 countOf(std::size_t count)
{
    return static_cast<quint16>(count);
}

} // namespace

// The session and the settings must not be null, since the reads use them directly. The manager
// and the repository may be null, and then the matching save request does nothing.
ConsolePropertyController::ConsolePropertyController(
    std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings, KestruneCore::ISession* session,
    Kestrune::Core::ISessionManager* sessionManager, std::shared_ptr<Kestrune::Core::IPluginDataRepository> pluginData)
    : m_consoleSettings(std::move(consoleSettings))
    , m_session(session)
    , m_sessionManager(sessionManager)
    , m_pluginData(std::move(pluginData))
{
    // The requests capture what they reach, not the controller: one queued just before the
    // plug-ins unload still runs in the session's thread after the controller has gone.
    connect(this, &ConsolePropertyController::saveSessionRequest, m_session, [manager = m_sessionManager]() {
        if (manager)
            manager->saveCurrentSession();
    });
    // The copied shared pointer keeps the repository alive as long as the connection exists,
    // whatever becomes of the controller's own pointer.
    connect(this, &ConsolePropertyController::savePluginDataRequest, m_session,
            [pluginData = m_pluginData](quint16 pluginId, const QByteArray& data) {
                if (pluginData)
                    pluginData->savePluginData(pluginId, data);
            });
}

Kestrune::InterfaceConsoleType ConsolePropertyController::consoleType() const
{
    return m_consoleSettings->consoleType() == LargeConsoleType ? Kestrune::InterfaceConsoleType::M60
                                                                : Kestrune::InterfaceConsoleType::M40;
}

QString ConsolePropertyController::consoleName() const
{
    return m_consoleSettings->consoleName();
}

QString ConsolePropertyController::sessionName() const
{
    return m_session->name();
}

QString ConsolePropertyController::sessionFileName() const
{
    // Keeps what follows the last slash: in "shows/a.dat" the slash is at 5, so the text from 6
    // on, "a.dat", is returned. Without a slash lastIndexOf gives -1 and the whole string comes
    // back; a trailing slash gives an empty one.
    const QString url = m_session->fileUrl();
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

quint16 ConsolePropertyController::channelCount(InterfaceChannelType channelType) const
{
    const auto& buses = m_session->busChannels();
    switch (channelType) {
    case InterfaceChannelType::Input:
        return countOf(m_session->inputChannels().size());
    case InterfaceChannelType::Bus:
        // Adds the master: three buses give 4, the length of the Bus stereo modes and of
        // busChannelModes.
        return countOf(buses.size() + 1);
    case InterfaceChannelType::ControlGroup:
        return countOf(m_session->controlGroupChannels().size());
    case InterfaceChannelType::Master:
        return 1;
    case InterfaceChannelType::Matrix:
        return countOf(m_session->matrixChannels().size());
    case InterfaceChannelType::Solo:
        return countOf(m_session->soloChannels().size());
    case InterfaceChannelType::Aux:
        // Walks the bus list without adding the master, so the Aux and Group counts together stay
        // below the Bus count.
        return countOf(std::count_if(buses.begin(), buses.end(),
                                     [](const KestruneCore::IBusChannel* bus) { return hasBusMode(bus, BusMode::Aux); }));
    case InterfaceChannelType::Group:
        return countOf(std::count_if(buses.begin(), buses.end(), [](const KestruneCore::IBusChannel* bus) {
            return hasBusMode(bus, BusMode::Group);
        }));
    }
    return 0;
}

quint16 ConsolePropertyController::graphicEqualiserCount() const
{
    const KestruneCore::IGraphicEqualiserModel* model = m_session->graphicEqualisers();
    return model ? static_cast<quint16>(model->graphicEqCount()) : 0;
}

quint16 ConsolePropertyController::matrixInputCount() const
{
    return countOf(m_session->matrixInputs().size());
}

std::vector<InterfaceStereoMode> ConsolePropertyController::channelStereoModes(InterfaceChannelType channelType) const
{
    std::vector<InterfaceStereoMode> modes;
    const auto& buses = m_session->busChannels();
    switch (channelType) {
    case InterfaceChannelType::Input:
        appendStereoModes(m_session->inputChannels(), modes);
        break;
    case InterfaceChannelType::Bus:
        appendStereoModes(buses, modes);
        modes.push_back(stereoModeOf(m_session->masterChannel()));
        break;
    case InterfaceChannelType::ControlGroup:
        appendStereoModes(m_session->controlGroupChannels(), modes);
        break;
    case InterfaceChannelType::Master:
        modes.push_back(stereoModeOf(m_session->masterChannel()));
        break;
    case InterfaceChannelType::Matrix:
        appendStereoModes(m_session->matrixChannels(), modes);
        break;
    case InterfaceChannelType::Solo:
        appendStereoModes(m_session->soloChannels(), modes);
        break;
    case InterfaceChannelType::Aux:
    case InterfaceChannelType::Group: {
        const BusMode wanted = channelType == InterfaceChannelType::Aux ? BusMode::Aux : BusMode::Group;
        for (const KestruneCore::IBusChannel* bus : buses) {
            // The same test as in channelCount, so null buses are left out of both the count and
            // this list.
            if (hasBusMode(bus, wanted))
                modes.push_back(stereoModeOf(bus));
        }
        break;
    }
    }
    return modes;
}

std::vector<InterfaceBusMode> ConsolePropertyController::busChannelModes() const
{
    std::vector<InterfaceBusMode> modes;
    // A bus that isn't Aux, a null one included, is reported as Group, which keeps one entry per
    // bus: Aux, Group, Aux gives four entries, the fourth for the master.
    for (const KestruneCore::IBusChannel* bus : m_session->busChannels())
        modes.push_back(hasBusMode(bus, BusMode::Aux) ? InterfaceBusMode::Aux : InterfaceBusMode::Group);
    // The master closes the list.
    modes.push_back(InterfaceBusMode::Group);
    return modes;
}

void ConsolePropertyController::saveSession()
{
    emit saveSessionRequest();
}

std::string ConsolePropertyController::loadData(quint16 pluginId)
{
    // Reads in the caller's thread, so data from a saveData call still queued for the session's
    // thread isn't found yet. Without a repository the result is an empty string.
    return m_pluginData ? m_pluginData->loadPluginData(pluginId) : std::string();
}

void ConsolePropertyController::saveData(quint16 pluginId, QByteArray data)
{
    emit savePluginDataRequest(pluginId, data);
}

} // namespace Kestrune::Core
