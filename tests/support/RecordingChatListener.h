#pragma once

#include "exo/cards/IChatListener.h"
#include "exo/cards/PilotraMessage.h"
#include "tests/support/ExoBytes.h"

#include <string>
#include <vector>

// Records each chat message as "<name> <device>: <message bytes in hex>", into a list
// that several listeners may share to show their order.
class RecordingChatListener : public Quorvel::EXO::IChatListener
{
public:
    RecordingChatListener(std::string name, std::vector<std::string>* received)
        : m_name(std::move(name))
        , m_received(received)
    {
    }

    void messageReceived(std::uint8_t deviceId, const Quorvel::EXO::PilotraMessage& message) override
    {
        m_received->push_back(m_name + " " + std::to_string(deviceId) + ": " + hex(message.serialize()));
    }

private:
    std::string m_name;
    std::vector<std::string>* m_received;
};
