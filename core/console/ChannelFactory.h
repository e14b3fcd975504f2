#pragma once

#include "core/console/ChannelType.h"
#include "core/console/IChannelFactory.h"

namespace Kestrune::Core {
class IAudioSourceFactory;
class IConsoleSettings;
class IEqualiserFactory;
class IPannerFactory;
}

namespace KestruneCore {

class ChannelInternalSocketInfo;
class IAudioReceiver;
class IAudioReceiverFactory;
class IChannel;
class IChannelBusSendsAndMembers;
class IChannelBusSendsAndMembersFactory;
class IDynamicsFactory;
class IGangControllerFactory;
class IInputFactory;
class IInsertFactory;
class IMeterFactory;
class IOutputFactory;
class IScopeFactory;
class IScopeManager;
class ISoloController;
class IValvoraFactory;

// Assembles one channel: its blocks from the matching sub-builders of the root builder, the
// channel around them, its defaults and the connections no single block can make, and then
// announces it. Everything made is owned by the parent passed in; nothing is kept here.
class ChannelFactory : public IChannelFactory
{
    Q_OBJECT

public:
    ChannelFactory(IInputFactory* inputFactory, IValvoraFactory* valvoraFactory, IOutputFactory* outputFactory,
                   IInsertFactory* insertFactory, Kestrune::Core::IEqualiserFactory* equaliserFactory,
                   IDynamicsFactory* dynamicsFactory, std::shared_ptr<Kestrune::Core::IPannerFactory> pannerFactory,
                   std::shared_ptr<Kestrune::Core::IAudioSourceFactory> audioSourceFactory,
                   IAudioReceiverFactory* audioReceiverFactory,
                   std::shared_ptr<IChannelBusSendsAndMembersFactory> busSendsAndMembersFactory,
                   std::shared_ptr<IScopeFactory> scopeFactory, ISoloController* soloController,
                   std::shared_ptr<IScopeManager> scopeManager,
                   std::shared_ptr<IGangControllerFactory> gangControllerFactory,
                   std::shared_ptr<IMeterFactory> meterFactory,
                   const std::shared_ptr<Kestrune::Core::IConsoleSettings>& consoleSettings,
                   QObject* parent = nullptr);

    IInputChannel* createInputChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                      IConsoleState* consoleState,
                                      const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
                                      QObject* parent) override;
    IBusChannel* createBusChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber, IBus* bus,
                                  IConsoleState* consoleState, QObject* parent) override;
    IControlGroupChannel* createControlGroupChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                                    IConsoleState* consoleState, QObject* parent) override;
    IBusChannel* createMasterChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber, IBus* bus,
                                     IConsoleState* consoleState, QObject* parent) override;
    IBusChannel* createMatrixChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber, IBus* bus,
                                     IConsoleState* consoleState, QObject* parent) override;
    ISoloChannel* createSoloChannel(ISoloChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                    IConsoleState* consoleState, SoloBusType soloBusType,
                                    const std::vector<ISoloable*>& soloables, bool registerWithSoloController,
                                    QObject* parent) override;

private:
    struct Strip;

    // The blocks every kind with audio has, from the tube block to the panner, in that order;
    // the tube block and the recording insert only where asked for.
    void createProcessing(Strip& strip, IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                          ChannelType channelType, IConsoleState* consoleState, bool withValvora,
                          bool withRecordingInsert, QObject* parent);
    Strip createBusStrip(IChannelOscAddressBuilder* builder, unsigned short channelNumber, ChannelType channelType,
                         IConsoleState* consoleState, bool withBusSends, QObject* parent);
    // Each bus member shows the name of the channel that sends to it.
    static void nameBusMembers(IChannel* channel, IChannelBusSendsAndMembers* busSends);
    void finishBusChannel(IBusChannel* channel, Strip& strip);

    IInputFactory* const m_inputFactory;
    IValvoraFactory* const m_valvoraFactory;
    IOutputFactory* const m_outputFactory;
    IInsertFactory* const m_insertFactory;
    Kestrune::Core::IEqualiserFactory* const m_equaliserFactory;
    IDynamicsFactory* const m_dynamicsFactory;
    std::shared_ptr<Kestrune::Core::IPannerFactory> m_pannerFactory;
    // Held for the composition root's lifetime rules; the channels' sources come from their outputs.
    std::shared_ptr<Kestrune::Core::IAudioSourceFactory> m_audioSourceFactory;
    IAudioReceiverFactory* const m_audioReceiverFactory;
    std::shared_ptr<IMeterFactory> m_meterFactory;
    std::shared_ptr<IChannelBusSendsAndMembersFactory> m_busSendsAndMembersFactory;
    ISoloController* const m_soloController;
    std::shared_ptr<IScopeManager> m_scopeManager;
    std::shared_ptr<IScopeFactory> m_scopeFactory;
    std::shared_ptr<IGangControllerFactory> m_gangControllerFactory;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
};

} // namespace KestruneCore
