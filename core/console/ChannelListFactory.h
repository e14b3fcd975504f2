#pragma once

#include "core/console/IChannelListFactory.h"

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

class IBusRepository;
class IChannelBusSendsAndMembersFactory;
class IChannelFactory;
class IOscAddressBuilderFactory;

// Decides how many channels of each kind exist, which number each gets and in which order
// they are made. Each channel's root address builder lives only for the list call; the
// channels keep what they read from it.
class ChannelListFactory : public IChannelListFactory
{
public:
    ChannelListFactory(IOscAddressBuilderFactory* addressBuilderFactory,
                       std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
                       IChannelFactory* channelFactory, std::shared_ptr<IBusRepository> busRepository,
                       std::shared_ptr<IChannelBusSendsAndMembersFactory> busSendsAndMembersFactory);

    std::vector<IInputChannel*> createInputChannels(IConsoleState* consoleState,
                                                    const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
                                                    QObject* parent) override;
    BusChannelList createBusChannels(IConsoleState* consoleState, QObject* parent) override;
    std::vector<IControlGroupChannel*> createControlGroupChannels(IConsoleState* consoleState,
                                                                  QObject* parent) override;
    std::vector<ISoloChannel*> createSoloChannels(IConsoleState* consoleState,
                                                  const std::vector<ISoloable*>& soloables,
                                                  QObject* parent) override;
    std::vector<IBusChannel*> createMatrixChannels(IConsoleState* consoleState, QObject* parent) override;

private:
    IOscAddressBuilderFactory* const m_addressBuilderFactory;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
    IChannelFactory* const m_channelFactory;
    std::shared_ptr<IBusRepository> m_busRepository;
    // Held for the sessions that share this factory; the lists do not use it.
    std::shared_ptr<IChannelBusSendsAndMembersFactory> m_busSendsAndMembersFactory;
};

} // namespace KestruneCore
