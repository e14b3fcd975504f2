#pragma once

#include "exo/ExoMessage.h"
#include "exo/emulation/IEmulationMessageSender.h"
#include "tests/support/ExoBytes.h"

#include <string>
#include <utility>
#include <vector>

// A frame as "<type> <device id>" followed by its data bytes in hex: "33 1 FF", "50 0".
inline std::string exoFrameText(const Quorvel::EXO::ExoMessage& message)
{
    std::string text = std::to_string(static_cast<unsigned>(message.type())) + " " + std::to_string(message.deviceId());
    if (message.dataSize() > 0)
        text += " " + hex(std::string(reinterpret_cast<const char*>(message.data()), message.dataSize()));
    return text;
}

// Keeps every frame an emulated card answers with, as `exoFrameText`.
class RecordingEmulationMessageSender : public Quorvel::EXO::Emulation::IEmulationMessageSender
{
public:
    std::vector<std::string> frames;

    // The frames so far; forgets them.
    std::vector<std::string> takeFrames() { return std::exchange(frames, {}); }

    void sendMessage(const Quorvel::EXO::ExoMessage& message) override { frames.push_back(exoFrameText(message)); }
};
