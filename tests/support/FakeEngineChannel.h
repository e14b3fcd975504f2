/*
 * Stands in for the channel that feeds a send, so a test can see which engine channels a message
 * would reach. A caller hands sendToEngineChannel() one message and a target; the target is
 * resolved to one or two channel numbers, each copy is stamped with its number, and the copies go
 * to the shared recorder. The mode is only reported and does not affect the routing, so a Mono
 * channel asked for both legs still produces two messages.
 */
#pragma once

#include "engine/mirror/IChannelEngineMessageSender.h"
#include "engine/mirror/IConsoleChannel.h"
#include "engine/protocol/ConsoleMessage.h"

#include "tests/support/RecordingEngineMessageSender.h"

#include <memory>

// A send's source as the engine mirror sees it: a console channel with settable type,
// mode and post-fade insert, whose engine channels (left c, right c+1, an optional centre)
// are filled into every message it is asked to send. The messages land in a recording
// sender.
class FakeEngineChannel : public Kestrune::Engine::IConsoleChannel, public Kestrune::Engine::IChannelEngineMessageSender
{
public:
    FakeEngineChannel(std::shared_ptr<RecordingEngineMessageSender> sender, quint16 engineChannel,
                      Kestrune::Engine::ChannelType type = Kestrune::Engine::ChannelType::Input,
                      Kestrune::Engine::AudioMode mode = Kestrune::Engine::AudioMode::Mono)
        : recorder(std::move(sender))
        , left(engineChannel)
        , channelType(type)
        , audioMode(mode)
    {
    }

    // Shared with the test, which reads the messages from its own pointer. It must not be null,
    // because sendOn() dereferences it without a check.
    std::shared_ptr<RecordingEngineMessageSender> recorder;
    quint16 left;
    // 65535 means there is no centre channel, and a message for the centre is then dropped without
    // a record.
    quint16 centre = 65535;
    quint16 consoleNumber = 1;
    Kestrune::Engine::ChannelType channelType;
    Kestrune::Engine::AudioMode audioMode;
    bool postFadeInsert = false;

    quint16 number() const override { return consoleNumber; }
    Kestrune::Engine::ChannelType type() const override { return channelType; }
    Kestrune::Engine::AudioMode mode() const override { return audioMode; }
    bool postFadeInsertEnabled() const override { return postFadeInsert; }
    EMS::EngineMessage::EngineHeader convertRoute(const EMS::ConsoleMessage&) const override { return 0; }
    void initialise() override {}
    void createBusNodes(const std::vector<Kestrune::Engine::IBusMaster*>&) override {}
    void createSoloNodes(const std::vector<Kestrune::Engine::ISoloBusMaster*>&) override {}
    void receiveConsoleMessage(const EMS::ConsoleMessage&, EMS::EngineMessage::EngineHeader) override {}

    void sendToEngineChannel(Kestrune::Engine::EngineChannelType which, EMS::EngineMessage message) override
    {
        using Kestrune::Engine::EngineChannelType;
        // With left at 10, the left target records channel 10, the right target records 11, and
        // the combined target records 10 and then 11. The combined target leaves the centre out
        // even when one is set.
        switch (which) {
        case EngineChannelType::LeftChannel: sendOn(left, message); break;
        case EngineChannelType::RightChannel: sendOn(quint16(left + 1), message); break;
        case EngineChannelType::CentreChannel:
            if (centre != 65535)
                sendOn(centre, message);
            break;
        case EngineChannelType::LeftAndRightChannels:
            sendOn(left, message);
            sendOn(quint16(left + 1), message);
            break;
        }
    }

private:
    void sendOn(quint16 channel, EMS::EngineMessage message)
    {
        // The message was passed by value, so stamping it here leaves the caller's message and the
        // copy for the other leg unchanged.
        message.setChannel(channel);
        recorder->sendMessage(message);
    }
};
