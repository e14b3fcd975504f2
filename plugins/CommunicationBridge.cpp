#include "plugins/CommunicationBridge.h"

#include "core/console/IAudioChannel.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IGangableChannel.h"
#include "core/console/IInputChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IPanner.h"
#include "core/processing/IValvora.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/ISnapshotManager.h"
#include "plugins/api/IChannelBusSendChangeListener.h"
#include "plugins/api/IChannelChangeListener.h"
#include "plugins/api/IChannelDynamicsChangeListener.h"
#include "plugins/api/IChannelEqualiserChangeListener.h"
#include "plugins/api/IChannelInputChangeListener.h"
#include "plugins/api/IChannelInsertChangeListener.h"
#include "plugins/api/IConsolePropertyChangeListener.h"
#include "plugins/api/IGraphicsEqualiserChangeListener.h"
#include "plugins/api/IMatrixChangeListener.h"
#include "plugins/api/ISnapshotChangeListener.h"
#include "plugins/api/InterfaceControlGroupMode.h"
#include "plugins/api/InterfaceInputPolarity.h"
#include "plugins/api/InterfaceInsertType.h"

#include <QDebug>

#include <algorithm>

namespace Kestrune::Core {

using KestruneCore::BusMode;
using KestruneCore::ChannelType;

CommunicationBridge::CommunicationBridge(QObject* parent) : QObject(parent) {}

template <typename Listener, typename Callback>
void CommunicationBridge::deliverFor(const std::vector<std::shared_ptr<Listener>>& listeners,
                                     const KestruneCore::IChannel* channel, const Callback& callback)
{
    const InterfaceChannelType type = convertCoreChannelType(channel);
    const quint16 number = channel->channelNumber();
    deliver(listeners, [&](Listener& listener) { callback(listener, type, number); });
}

template <typename Listener>
void CommunicationBridge::append(std::vector<std::shared_ptr<Listener>>& listeners,
                                 const std::shared_ptr<Listener>& listener)
{
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        return;
    listeners.push_back(listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IConsolePropertyChangeListener>& listener)
{
    append(m_consolePropertyListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<ISnapshotChangeListener>& listener)
{
    append(m_snapshotListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IGraphicsEqualiserChangeListener>& listener)
{
    append(m_graphicEqualiserListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IMatrixChangeListener>& listener)
{
    append(m_matrixListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelChangeListener>& listener)
{
    append(m_channelListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelInputChangeListener>& listener)
{
    append(m_channelInputListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelInsertChangeListener>& listener)
{
    append(m_insertListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelEqualiserChangeListener>& listener)
{
    append(m_equaliserListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelBusSendChangeListener>& listener)
{
    append(m_busSendListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelDynamicsChangeListener>& listener)
{
    append(m_dynamicsListeners, listener);
}

InterfaceChannelType CommunicationBridge::convertCoreChannelType(const KestruneCore::IChannel* channel)
{
    switch (channel->channelType()) {
    case ChannelType::Input:
    case ChannelType::ControlGroup:
    case ChannelType::Master:
    case ChannelType::Matrix:
    case ChannelType::Solo:
        return static_cast<InterfaceChannelType>(channel->channelType());
    case ChannelType::Bus:
        if (const auto* bus = qobject_cast<const KestruneCore::IBusChannel*>(channel))
            return bus->busMode() == BusMode::Aux ? InterfaceChannelType::Aux : InterfaceChannelType::Group;
        return static_cast<InterfaceChannelType>(100);
    }
    return static_cast<InterfaceChannelType>(100);
}

void CommunicationBridge::registerSession(KestruneCore::ISession* session)
{
    if (m_session || !session)
        return;
    m_session = session;
    for (KestruneCore::IInputChannel* input : session->inputChannels())
        registerInputChannel(input);
    std::vector<KestruneCore::IBusChannel*> outputs = session->busChannels();
    if (session->masterChannel())
        outputs.push_back(session->masterChannel());
    outputs.insert(outputs.end(), session->matrixChannels().begin(), session->matrixChannels().end());
    for (KestruneCore::IBusChannel* output : outputs) {
        registerIChannel(output);
        registerAudioChannel(output);
        if (output->channelType() != ChannelType::Matrix)
            registerGangableChannel(output);
    }
    for (KestruneCore::IControlGroupChannel* controlGroup : session->controlGroupChannels())
        registerControlGroup(controlGroup);
    registerConsole(session);
}

void CommunicationBridge::registerSnapshotManager(KestruneCore::ISnapshotManager* snapshotManager)
{
    if (m_snapshotManager || !snapshotManager)
        return;
    m_snapshotManager = snapshotManager;
    using Manager = KestruneCore::ISnapshotManager;
    connect(snapshotManager, &Manager::snapshotLoadStarted, this, [this](int number) {
        deliver(m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotLoadStateChanged(0, quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotLoaded, this, [this](int number) {
        deliver(m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotLoadStateChanged(1, quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotCreated, this, [this](int number) {
        deliver(m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotCreated(quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotDeleted, this, [this](int number) {
        deliver(m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotDeleted(quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotRenamed, this, [this](int number) {
        deliver(m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotRenamed(quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotUpdated, this, [this](int number) {
        deliver(m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotUpdated(quint16(number)); });
    });
}

void CommunicationBridge::registerControlGroup(KestruneCore::IControlGroupChannel* controlGroup)
{
    registerIChannel(controlGroup);
    const quint16 number = controlGroup->channelNumber();
    connect(controlGroup, &KestruneCore::IControlGroupChannel::controlModeChanged, this,
            [this, number](KestruneCore::ControlGroupControlMode mode) {
                deliver(m_channelListeners, [number, mode](IChannelChangeListener& l) {
                    l.controlGroupChannelModeChanged(number, static_cast<InterfaceControlGroupMode>(mode));
                });
            });
}

void CommunicationBridge::registerConsole(KestruneCore::ISession* session)
{
    using Session = KestruneCore::ISession;
    using Listener = IConsolePropertyChangeListener;
    connect(session, &Session::sessionLoadingStateChanged, this, [this](bool isLoading) {
        deliver(m_consolePropertyListeners, [isLoading](Listener& l) {
            if (isLoading)
                l.sessionLoadStarted();
            else
                l.sessionLoadFinished();
        });
    });
    if (KestruneCore::ISnapshotDataList* snapshots = session->snapshots()) {
        connect(snapshots, &KestruneCore::ISnapshotDataList::snapshotNumberingChanged, this, [this] {
            deliver(m_snapshotListeners, [](ISnapshotChangeListener& l) { l.snapshotNumberingChanged(); });
        });
    }
    connect(session, &Session::nameChanged, this, [this](const QString& name) {
        deliver(m_consolePropertyListeners, [&name](Listener& l) { l.sessionNameChanged(name); });
    });
    connect(session, &Session::fileUrlChanged, this, [this](const QString& fileUrl) {
        deliver(m_consolePropertyListeners, [&fileUrl](Listener& l) { l.sessionFileUrlChanged(fileUrl); });
    });
    for (KestruneCore::IBusChannel* bus : session->busChannels()) {
        connect(bus, &KestruneCore::IBusChannel::busModeChanged, this,
                [this] { deliver(m_consolePropertyListeners, [](Listener& l) { l.busModesChanged(); }); });
        const BusMode mode = bus->busMode();
        if (mode != BusMode::Aux && mode != BusMode::Group)
            continue;
        connect(bus, &KestruneCore::IBusChannel::busModeChanged, this, [this, bus] {
            const bool aux = bus->busMode() == BusMode::Aux;
            deliver(m_consolePropertyListeners, [aux](Listener& l) {
                if (aux)
                    l.busChangedToAux();
                else
                    l.busChangedToGroup();
            });
        });
    }
}

void CommunicationBridge::registerIChannel(KestruneCore::IChannel* channel)
{
    using Channel = KestruneCore::IChannel;
    using Listener = IChannelChangeListener;
    connect(channel, &Channel::faderGainChanged, this, [this, channel](float gain) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver(m_channelListeners, [&](Listener& l) { l.channelGainChanged(type, number, gain); });
    });
    connect(channel, &Channel::totalGainChanged, this, [this, channel](float totalGain) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver(m_channelListeners, [&](Listener& l) { l.channelTotalGainChanged(type, number, totalGain); });
    });
    connect(channel, &Channel::mutedChanged, this, [this, channel](bool muted) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver(m_channelListeners, [&](Listener& l) { l.channelMuteChanged(type, number, muted); });
    });
    connect(channel, &KestruneCore::ISoloable::soloedChanged, this, [this, channel](bool soloed) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver(m_channelListeners, [&](Listener& l) { l.channelSoloChanged(type, number, soloed); });
    });
    connect(channel, &Channel::nameChanged, this, [this, channel](const QString& name) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver(m_channelListeners, [&](Listener& l) { l.channelNameChanged(type, number, name); });
    });
    connect(channel, &Channel::stereoModeChanged, this, [this, channel](ChannelMode mode) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        const bool stereo = mode == ChannelMode::Stereo;
        deliver(m_channelListeners, [&](Listener& l) { l.channelStereoChanged(type, number, stereo); });
    });
    connect(channel, &Channel::controlGroupGainChanged, this, [this, channel](float gain) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver(m_channelListeners, [&](Listener& l) { l.channelControlGroupGainChanged(type, number, gain); });
    });
    connect(channel, &Channel::controlGroupMuteChanged, this, [this, channel] {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        const bool muted = channel->controlGroupMute();
        deliver(m_channelListeners, [&](Listener& l) { l.channelControlGroupMuteChanged(type, number, muted); });
    });
}

void CommunicationBridge::registerInputChannel(KestruneCore::IInputChannel* channel)
{
    registerIChannel(channel);
    registerAudioChannel(channel);
    if (channel->channelType() != ChannelType::Matrix)
        registerGangableChannel(channel);
    KestruneCore::IAudioReceiver* sockets = channel->inputSockets();
    if (!sockets)
        return;
    using Receiver = KestruneCore::IAudioReceiver;
    using Listener = IChannelInputChangeListener;
    connect(sockets, &Receiver::gainChanged, this, [this, channel, sockets] {
        const float gain = sockets->gain();
        deliverFor(m_channelInputListeners, channel,
                   [gain](Listener& l, InterfaceChannelType type, quint16 number) { l.inputSocketGainChanged(type, number, gain); });
    });
    connect(sockets, &Receiver::phantomEnabledChanged, this, [this, channel, sockets] {
        const bool enabled = sockets->phantomPower();
        deliverFor(m_channelInputListeners, channel, [enabled](Listener& l, InterfaceChannelType type, quint16 number) {
            l.socketPhantomPowerEnabledChanged(type, number, enabled);
        });
    });
    connect(sockets, &Receiver::padEnabledChanged, this, [this, channel, sockets] {
        const bool enabled = sockets->padEnabled();
        deliverFor(m_channelInputListeners, channel,
                   [enabled](Listener& l, InterfaceChannelType type, quint16 number) { l.socketPadEnabledChanged(type, number, enabled); });
    });
}

void CommunicationBridge::registerAudioChannel(KestruneCore::IAudioChannel* channel)
{
    using Listener = IChannelInputChangeListener;
    using Type = InterfaceChannelType;
    if (KestruneCore::IInput* input = channel->input()) {
        using Input = KestruneCore::IInput;
        connect(input, &Input::trimChanged, this, [this, channel](float trim) {
            deliverFor(m_channelInputListeners, channel, [trim](Listener& l, Type type, quint16 number) { l.inputTrimChanged(type, number, trim); });
        });
        connect(input, &Input::polarityChanged, this, [this, channel](KestruneCore::InputPolarity polarity) {
            const auto value = static_cast<InterfaceInputPolarity>(polarity);
            deliverFor(m_channelInputListeners, channel, [value](Listener& l, Type type, quint16 number) { l.inputPolarityChanged(type, number, value); });
        });
        connect(input, &Input::gainTrackingEnabledChanged, this, [this, channel](bool enabled) {
            deliverFor(m_channelInputListeners, channel,
                       [enabled](Listener& l, Type type, quint16 number) { l.gainTrackingEnabledChanged(type, number, enabled); });
        });
        connect(input, &Input::balanceChanged, this, [this, channel](float balance) {
            deliverFor(m_channelInputListeners, channel, [balance](Listener& l, Type type, quint16 number) { l.inputBalanceChanged(type, number, balance); });
        });
        connect(input, &Input::widthChanged, this, [this, channel](float width) {
            deliverFor(m_channelInputListeners, channel, [width](Listener& l, Type type, quint16 number) { l.inputWidthChanged(type, number, width); });
        });
        connect(input, &Input::delayChanged, this, [this, channel](float delay) {
            deliverFor(m_channelInputListeners, channel, [delay](Listener& l, Type type, quint16 number) { l.delayChanged(type, number, delay); });
        });
        connect(input, &Input::delayEnabledChanged, this, [this, channel](bool enabled) {
            deliverFor(m_channelInputListeners, channel, [enabled](Listener& l, Type type, quint16 number) { l.delayEnabledChanged(type, number, enabled); });
        });
    }
    if (KestruneCore::IValvora* valvora = channel->valvora()) {
        using Valvora = KestruneCore::IValvora;
        connect(valvora, &Valvora::biasChanged, this, [this, channel](int bias) {
            deliverFor(m_channelInputListeners, channel, [bias](Listener& l, Type type, quint16 number) { l.valvoraBiasChanged(type, number, bias); });
        });
        connect(valvora, &Valvora::driveChanged, this, [this, channel](float drive) {
            deliverFor(m_channelInputListeners, channel, [drive](Listener& l, Type type, quint16 number) { l.valvoraDriveChanged(type, number, drive); });
        });
        connect(valvora, &Valvora::enabledChanged, this, [this, channel](bool enabled) {
            deliverFor(m_channelInputListeners, channel, [enabled](Listener& l, Type type, quint16 number) { l.valvoraEnabledChanged(type, number, enabled); });
        });
    }
    if (Kestrune::Core::IPanner* panner = channel->panner()) {
        connect(panner, &Kestrune::Core::IPanner::balanceChanged, this, [this, channel](float balance) {
            deliverFor(m_channelListeners, channel,
                       [balance](IChannelChangeListener& l, Type type, quint16 number) { l.channelPanBalanceChanged(type, number, balance); });
        });
    }
    const std::pair<KestruneCore::IInsert*, InterfaceInsertType> inserts[] = {
        {channel->insertA(), InterfaceInsertType::PreProcessing}, {channel->insertB(), InterfaceInsertType::PostProcessing}};
    for (const auto& [insert, insertType] : inserts) {
        if (!insert)
            continue;
        connect(insert, &KestruneCore::IInsert::enabledChanged, this, [this, channel, insertType = insertType](bool enabled) {
            deliverFor(m_insertListeners, channel, [&](IChannelInsertChangeListener& l, Type type, quint16 number) {
                l.insertEnabledChanged(type, number, insertType, enabled);
            });
        });
    }
}

void CommunicationBridge::registerGangableChannel(KestruneCore::IGangableChannel* channel)
{
    KestruneCore::IChannelBusSends* sends = channel->busSends();
    if (!sends) {
        qWarning().noquote() << "void Kestrune::Core::CommunicationBridge::registerGangableChannel(KestruneCore::IGangableChannel *)"
                             << "Null sends!";
        return;
    }
    using Listener = IChannelBusSendChangeListener;
    using Type = InterfaceChannelType;
    for (quint16 index = 0; index < sends->count(); ++index) {
        KestruneCore::IChannelBusSend* send = sends->at(index);
        if (!send)
            continue;
        connect(send, &KestruneCore::IChannelBusSend::enabledChanged, this, [this, channel, send](bool enabled) {
            const quint16 bus = send->busNumber();
            const bool toGroup = send->isSendingToGroupBus();
            deliverFor(m_busSendListeners, channel, [&](Listener& l, Type type, quint16 number) {
                l.channelBusSendEnabledChanged(type, number, bus, toGroup, enabled);
            });
        });
        connect(send, &KestruneCore::IChannelBusSend::gainChanged, this, [this, channel, send](float gain) {
            const quint16 bus = send->busNumber();
            deliverFor(m_busSendListeners, channel,
                       [&](Listener& l, Type type, quint16 number) { l.channelBusSendGainChanged(type, number, bus, gain); });
        });
        if (Kestrune::Core::IPanner* panner = send->panner()) {
            connect(panner, &Kestrune::Core::IPanner::balanceChanged, this, [this, channel, send](float balance) {
                const quint16 bus = send->busNumber();
                deliverFor(m_busSendListeners, channel, [&](Listener& l, Type type, quint16 number) {
                    l.channelBusSendPanBalanceChanged(type, number, bus, balance);
                });
            });
        }
    }
}

} // namespace Kestrune::Core
