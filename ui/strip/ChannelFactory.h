#pragma once

#include "ui/strip/IChannelFactory.h"

#include <QObject>

#include <memory>

namespace KestruneCore {
class IAudioChannel;
class IChannel;
} // namespace KestruneCore

namespace UserInterface {

class ChannelScope;
class Equaliser;
class IAudioReceiverFactory;
class IChannelBusSendsFactory;
class IChannelScopeFactory;
class IDynamicsFactory;
class IEqualiserFactory;
class IGroupMembersModelFactory;
class IInputFactory;
class IInsertFactory;
class IMeterFactory;
class IOutputFactory;
class IUiChannelResolver;
class IValvoraFactory;
class Input;
class Insert;
class KeyedDynamics;
class MultiDynamics;
class Output;

// Builds each strip facade with the facades of its blocks through the block factories (none
// owned), wires the core channel's change signals to it and hands it to the resolver.
class ChannelFactory : public QObject, public IChannelFactory
{
    Q_OBJECT

public:
    ChannelFactory(IInputFactory* inputFactory, IValvoraFactory* valvoraFactory, IOutputFactory* outputFactory,
                   IInsertFactory* insertFactory, IEqualiserFactory* equaliserFactory,
                   IDynamicsFactory* dynamicsFactory, IChannelBusSendsFactory* busSendsFactory,
                   IGroupMembersModelFactory* groupMembersFactory, std::shared_ptr<IUiChannelResolver> resolver,
                   std::shared_ptr<IChannelScopeFactory> channelScopeFactory,
                   IAudioReceiverFactory* audioReceiverFactory, IMeterFactory* meterFactory,
                   QObject* parent = nullptr);

    Channel* createChannelFor(KestruneCore::IInputChannel* channel) override;
    Channel* createChannelFor(KestruneCore::IBusChannel* channel) override;
    ControlGroupChannel* createChannelFor(KestruneCore::IControlGroupChannel* channel) override;
    Channel* createChannelFor(KestruneCore::ISoloChannel* channel, const QList<ISoloable*>& soloables) override;

    // The core's change signals to the facade's notify signals.
    static void connectChannelSignals(KestruneCore::IChannel* core, Channel* facade);

private:
    // The blocks every audio strip has, each a child of the core channel.
    struct AudioBlocks
    {
        Input* input;
        Output* output;
        Insert* preInsert;
        Insert* postInsert;
        Equaliser* equaliser;
        MultiDynamics* multiDynamics;
        KeyedDynamics* keyedDynamics;
        ChannelScope* safes;
    };
    AudioBlocks createAudioBlocks(KestruneCore::IAudioChannel* channel);

    IInputFactory* m_inputFactory;
    IValvoraFactory* m_valvoraFactory;
    IOutputFactory* m_outputFactory;
    IInsertFactory* m_insertFactory;
    IEqualiserFactory* m_equaliserFactory;
    IDynamicsFactory* m_dynamicsFactory;
    IChannelBusSendsFactory* m_busSendsFactory;
    IGroupMembersModelFactory* m_groupMembersFactory;
    std::shared_ptr<IUiChannelResolver> m_resolver;
    std::shared_ptr<IChannelScopeFactory> m_channelScopeFactory;
    IAudioReceiverFactory* m_audioReceiverFactory;
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
