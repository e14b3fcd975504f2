#pragma once

namespace Quorvel::EXO {
class ExoMessage;
}

namespace Quorvel::EXO::Emulation {

// Where an emulated card puts the frames it answers with, on their way to the slot.
class IEmulationMessageSender
{
public:
    virtual ~IEmulationMessageSender() = default;
    virtual void sendMessage(const ExoMessage& message) = 0;
};

} // namespace Quorvel::EXO::Emulation
