/*
 * Produces all sends and bus members of one channel in a single call, by combining a send factory,
 * a bus repository and a member factory. It keeps no record of what it has made.
 */
#pragma once

#include "core/console/IChannelBusSendsAndMembersFactory.h"

#include <memory>

namespace KestruneCore {

class IBusMemberFactory;
class IBusRepository;
class IChannelBusSendFactory;

class ChannelBusSendsAndMembersFactory : public IChannelBusSendsAndMembersFactory
{
public:
    ChannelBusSendsAndMembersFactory(IChannelBusSendFactory* sendFactory,
                                     std::shared_ptr<IBusRepository> busRepository,
                                     std::shared_ptr<IBusMemberFactory> memberFactory);

    IChannelBusSendsAndMembers* createChannelBusSendsAndMembers(IChannelBusSendsAddressBuilder* addressBuilder,
                                                                IConsoleState* consoleState, quint16 channelNumber,
                                                                ChannelType channelType, QObject* parent) override;

private:
    // A plain pointer, unlike the two shared ones below, and not deleted by this class, so the
    // send factory must outlive it.
    IChannelBusSendFactory* m_sendFactory;
    std::shared_ptr<IBusRepository> m_busRepository;
    std::shared_ptr<IBusMemberFactory> m_memberFactory;
};

} // namespace KestruneCore
