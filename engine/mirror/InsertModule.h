/*
 * Declares the state and calls behind an insert point: source, target and return routes, two send
 * lists, two trims and an optional automixer route. The setters change this state and send the
 * result to the engine, while the accessors only read it. outputRouteChanged() tells listeners to
 * read outputRoute() again.
 */
#pragma once

#include "engine/mirror/EmsModule.h"
#include "engine/mirror/ModuleRoute.h"
#include "engine/mirror/PostInsertMode.h"
#include "engine/protocol/AutomixerDevice.h"
#include "engine/protocol/ChannelType.h"

#include <QList>

namespace EMS {

class IMeterList;

// An insert point of a strip between a source module and a target module: the target is
// fed by the source (insert off) or by the insert's return (insert on). Keeps the send
// destinations with their trim, the return trim and, for the post-fade insert, the way
// through an automixer.
class InsertModule : public EmsModule
{
    Q_OBJECT

public:
    static constexpr float MaximumTrimDb = 20.0f;
    static constexpr quint16 AutomixerBandExo1 = 32;
    static constexpr quint16 AutomixerBandExo2 = 33;
    // Console parameters of an insert block.
    static constexpr quint8 ReturnTrim = 30;
    static constexpr quint8 SendTrim = 60;
    static constexpr quint8 InsertOn = 180;

    InsertModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo, quint16 engineChannel,
                 quint16 consoleChannel, Kestrune::Engine::ChannelType channelType,
                 const Kestrune::Engine::ModuleRoute& sourceRoute, const Kestrune::Engine::ModuleRoute& targetRoute,
                 IMeterList* meterList, QObject* parent);
    ~InsertModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void setStereo(bool stereo) override;

    void setSourceModuleRoute(const Kestrune::Engine::ModuleRoute& route);
    void setTargetModuleRoute(const Kestrune::Engine::ModuleRoute& route);
    void setPostFadeInsertMode(Kestrune::Engine::PostInsertMode mode, Kestrune::Engine::AutomixerDevice device);
    void updateAutomixerRoute();
    void setLeftReturnRouteTo(EngineMessage::EngineHeader header);
    void setRightReturnRouteTo(EngineMessage::EngineHeader header);
    void setInsertOnTo(bool on);
    void sendReturnRoute();
    void sendReturnTrim();
    void sendReturnTrim(EngineMessage::EngineHeader header);
    void sendOutputTrims();
    void sendOutputTrim(EngineMessage::EngineHeader header);
    void clearOutputRoute(EngineMessage::EngineHeader header);
    void updateSendReceivers();
    // The receiver may carry any parameter, as it is replaced by InputSource before sending.
    void updateSendReceiver(EngineMessage::EngineHeader receiver, EngineMessage::EngineHeader source);
    using EmsModule::sendRouteMessage;

    // The point that now feeds the target.
    Kestrune::Engine::ModuleRoute outputRoute() const { return m_insertOn ? m_returnRoute : m_sourceRoute; }
    EngineMessage::EngineModule getSourceModule() const { return m_sourceRoute.left().module(); }
    const Kestrune::Engine::ModuleRoute& sourceRoute() const { return m_sourceRoute; }
    const Kestrune::Engine::ModuleRoute& targetRoute() const { return m_targetRoute; }
    bool insertOn() const { return m_insertOn; }
    EngineMessage::EngineHeader automixerRoute() const { return m_automixerRoute; }

signals:
    // Emitted when the insert is switched, or when a return leg changes while the insert is on.
    void outputRouteChanged();

private:
    EngineMessage::EngineHeader computeAutomixerRoute() const;
    void sendTrimTo(EngineMessage::EngineHeader header, quint8 parameter, float db);

    IMeterList* m_meterList;
    Kestrune::Engine::ChannelType m_channelType;
    // Addresses the automixer port, while the fader headers use the engine channel of the base
    // class.
    quint16 m_consoleChannel;
    bool m_insertOn = false;
    Kestrune::Engine::PostInsertMode m_postInsertMode = Kestrune::Engine::PostInsertMode::Off;
    // Feeds the sends in either state of the insert, and the target side while the insert is off.
    Kestrune::Engine::ModuleRoute m_sourceRoute;
    Kestrune::Engine::ModuleRoute m_targetRoute;
    // Kept up to date while the insert is off too, so switching it on needs no new route from the
    // console.
    Kestrune::Engine::ModuleRoute m_returnRoute;
    // Destinations in the order they were added; duplicates are possible, since adding does not
    // look for an equal entry.
    QList<EngineMessage::EngineHeader> m_leftSends;
    // Filled in mono as well, but skipped when trims and sources are sent unless the strip is
    // stereo.
    QList<EngineMessage::EngineHeader> m_rightSends;
    Kestrune::Engine::AutomixerDevice m_automixerDevice = Kestrune::Engine::AutomixerDevice::None;
    // Cached result of computeAutomixerRoute(), where 0 means no automixer between the faders. It
    // still names the old automixer when updateAutomixerRoute() has to release it.
    EngineMessage::EngineHeader m_automixerRoute;
    float m_returnTrim = 0.0f;
    float m_sendTrim = 0.0f;
};

} // namespace EMS
