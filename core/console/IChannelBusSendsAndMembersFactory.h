#pragma once

#include "core/console/ChannelType.h"

#include <QtGlobal>

class QObject;

namespace KestruneCore {

class IChannelBusSendsAddressBuilder;
class IChannelBusSendsAndMembers;
class IConsoleState;

// Makes a channel's send to every channel output bus, with the bus member for each.
class IChannelBusSendsAndMembersFactory
{
public:
    virtual ~IChannelBusSendsAndMembersFactory() = default;

    virtual IChannelBusSendsAndMembers* createChannelBusSendsAndMembers(IChannelBusSendsAddressBuilder* addressBuilder,
                                                                        IConsoleState* consoleState,
                                                                        quint16 channelNumber, ChannelType channelType,
                                                                        QObject* parent) = 0;
};

} // namespace KestruneCore
