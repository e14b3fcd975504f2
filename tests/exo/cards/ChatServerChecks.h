#pragma once

#include "exo/ExoMessage.h"
#include "exo/cards/IChatServer.h"
#include "exo/cards/PilotraMessage.h"
#include "tests/support/RecordingChatListener.h"

#include <memory>
#include <string>
#include <vector>

// Registers two chat listeners on the card's chat server, the first one twice, hands the
// card a chat message in a type-31 frame from `device` and returns what the listeners
// heard. They keep recording into `received`, which must outlive the card.
template<typename Card>
const std::vector<std::string>& chatHeardByTwoListeners(Card& card, const Quorvel::EXO::PilotraMessage& chat,
                                                        std::uint8_t device, std::vector<std::string>& received)
{
    auto first = std::make_shared<RecordingChatListener>("first", &received);
    auto second = std::make_shared<RecordingChatListener>("second", &received);
    Quorvel::EXO::IChatServer& server = card;
    server.addListener(first);
    server.addListener(second);
    server.addListener(first);
    card.process(Quorvel::EXO::ExoMessage(Quorvel::EXO::ExoMessageType::Pilotra, device, chat.serialize()));
    return received;
}
