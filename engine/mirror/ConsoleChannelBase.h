#pragma once

#include "engine/mirror/BusSendModule.h"
#include "engine/mirror/EmsChannel.h"
#include "engine/mirror/FaderModule.h"
#include "engine/mirror/IChannelEngineMessageSender.h"
#include "engine/mirror/IConsoleChannel.h"
#include "engine/protocol/IEngineMessageSender.h"

#include <memory>

namespace Kestrune {
namespace Engine {

// A strip mirror seen through the channel interface I (IConsoleChannel or IBusMaster),
// which also writes the messages of the sends from this strip.
template <typename I>
class ConsoleChannelBase : public EMS::EmsChannel, public I, public IChannelEngineMessageSender
{
public:
    ConsoleChannelBase(EMS::IMeterList* meters, ChannelType type, quint16 number, quint16 engineChannel,
                       quint16 busNumber, const std::shared_ptr<IEngineMessageSender>& sender, QObject* parent)
        : EMS::EmsChannel(meters, type, false, number, engineChannel, busNumber, sender, false, parent)
        , m_sender(sender)
    {
    }

    quint16 number() const override { return channelNumber(); }
    ChannelType type() const override { return channelType(); }
    // A strip reports only mono or stereo; the modes with a centre belong to the master.
    AudioMode mode() const override { return isStereo() ? AudioMode::Stereo : AudioMode::Mono; }
    // The qualified name is needed: without it the call would find this override and recurse
    // without end.
    bool postFadeInsertEnabled() const override { return EMS::EmsChannel::postFadeInsertEnabled(); }
    EMS::EngineMessage::EngineHeader convertRoute(const EMS::ConsoleMessage& message) const override
    {
        return convertToRoute(message);
    }
    void initialise() override { initialiseChannel(); }
    void createBusNodes(const std::vector<IBusMaster*>& buses) override
    {
        // Only inputs, aux buses and group buses send into buses. For other types, such as a
        // matrix output, or with no send module, no nodes are made.
        const ChannelType t = channelType();
        if (busSendModule()
            && (t == ChannelType::Input || t == ChannelType::AuxBus || t == ChannelType::GroupBus))
            busSendModule()->createBusNodes(this, this, buses);
    }
    void createSoloNodes(const std::vector<ISoloBusMaster*>& soloBuses) override
    {
        faderModule()->createSoloNodes(this, this, soloBuses);
    }
    void receiveConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route) override
    {
        onReceiveConsoleMessage(message, route);
    }

    void sendToEngineChannel(EngineChannelType which, EMS::EngineMessage message) override
    {
        // The right side is the engine channel after the left: with c at 10, a message for both
        // goes to 10 and then to 11. The message is taken by value, so setting its channel does
        // not touch the caller's copy.
        const quint16 c = engineChannelNumber();
        switch (which) {
        case EngineChannelType::LeftChannel: sendOn(c, message); break;
        case EngineChannelType::RightChannel: sendOn(quint16(c + 1), message); break;
        case EngineChannelType::LeftAndRightChannels:
            sendOn(c, message);
            sendOn(quint16(c + 1), message);
            break;
        case EngineChannelType::CentreChannel:
            // A strip has no centre.
            break;
        }
    }

private:
    void sendOn(quint16 channel, EMS::EngineMessage& message)
    {
        // Replaces whatever channel the message had, which lets one message be sent to both sides
        // in turn.
        message.setChannel(channel);
        if (m_sender)
            m_sender->sendMessage(message);
    }

    // Kept here as well as being given to EmsChannel, for the messages of the nodes. When it is
    // null they are dropped.
    std::shared_ptr<IEngineMessageSender> m_sender;
};

} // namespace Engine
} // namespace Kestrune
