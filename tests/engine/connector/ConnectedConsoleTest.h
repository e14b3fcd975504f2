#pragma once

#include "tests/engine/connector/ConsoleMessageText.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <algorithm>

// The connected console, built; the messages of the build itself are dropped, so that
// each test sees only what its own changes send.
class ConnectedConsoleTest : public ConnectedConsoleFixture
{
protected:
    ConnectedConsoleTest()
    {
        buildConsole();
        messages.clear();
        meterMessages.clear();
    }

    // What was sent since the last call, as text, and forgotten.
    std::vector<std::string> sent() { return messageTexts(takeMessages()); }

    // What was sent since the last call to one channel (of one message type and module),
    // as text; everything sent is forgotten.
    std::vector<std::string> sentTo(int type, int channel, int module)
    {
        std::vector<EMS::ConsoleMessage> all = takeMessages();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const EMS::ConsoleMessage& m) {
                                     return m.messageType() != type || m.channel() != channel || m.module() != module;
                                 }),
                  all.end());
        return messageTexts(all);
    }

    static std::vector<std::string> texts(const std::vector<ExpectedMessage>& expected)
    {
        return messageTexts(expected);
    }
};
