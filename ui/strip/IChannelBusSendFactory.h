/*
 * Lets a caller turn one core channel bus send into its interface object without knowing the
 * building class.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IChannelBusSend;
}

namespace UserInterface {

class ChannelBusSend;

class IChannelBusSendFactory
{
public:
    virtual ~IChannelBusSendFactory() = default;

    virtual ChannelBusSend* createChannelBusSendFor(KestruneCore::IChannelBusSend* send, QObject* parent) = 0;
};

} // namespace UserInterface
