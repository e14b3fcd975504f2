#pragma once

#include "plugins/api/IConsolePropertyController.h"

#include <QObject>

#include <memory>

namespace KestruneCore {
class ISession;
}

namespace Kestrune::Core {

class IConsoleSettings;
class IPluginDataRepository;
class ISessionManager;

// The console, the open session's layout and each plug-in's stored data as plug-ins see
// them. Reads answer at once in the caller's thread; saving the session and storing data
// are request signals that run in the session's thread.
class ConsolePropertyController : public QObject, public Kestrune::IConsolePropertyController
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::IConsolePropertyController)

public:
    // The console type code of the larger console.
    static constexpr int LargeConsoleType = 1;

    ConsolePropertyController(std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
                              KestruneCore::ISession* session, Kestrune::Core::ISessionManager* sessionManager,
                              std::shared_ptr<Kestrune::Core::IPluginDataRepository> pluginData);
    ~ConsolePropertyController() override = default;

    Kestrune::InterfaceConsoleType consoleType() const override;
    QString consoleName() const override;
    QString sessionName() const override;
    QString sessionFileName() const override;
    quint16 channelCount(Kestrune::InterfaceChannelType channelType) const override;
    quint16 graphicEqualiserCount() const override;
    quint16 matrixInputCount() const override;
    std::vector<Kestrune::InterfaceStereoMode> channelStereoModes(
        Kestrune::InterfaceChannelType channelType) const override;
    std::vector<Kestrune::InterfaceBusMode> busChannelModes() const override;
    void saveSession() override;
    std::string loadData(quint16 pluginId) override;
    void saveData(quint16 pluginId, QByteArray data) override;

signals:
    void saveSessionRequest();
    void savePluginDataRequest(quint16 plugin_id, QByteArray);

private:
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
    KestruneCore::ISession* m_session;
    Kestrune::Core::ISessionManager* m_sessionManager;
    std::shared_ptr<Kestrune::Core::IPluginDataRepository> m_pluginData;
};

} // namespace Kestrune::Core
