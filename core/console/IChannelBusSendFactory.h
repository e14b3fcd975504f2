#pragma once

#include "core/console/ChannelType.h"

#include <QObject>

namespace KestruneCore {

class IBus;
class IChannelBusSend;
class IConsoleState;
class IOscAddressBuilder;

// Makes the send of one channel to one bus, defaulted, and announces it.
class IChannelBusSendFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChannelBusSendFactory() override = default;

    virtual IChannelBusSend* createChannelBusSendFor(IOscAddressBuilder* addressBuilder, IBus* bus,
                                                     IConsoleState* consoleState, quint16 channelNumber,
                                                     ChannelType channelType, QObject* parent) = 0;

signals:
    void channelBusSendCreated(KestruneCore::IChannelBusSend* channelBusSend);
};

} // namespace KestruneCore
