#pragma once

#include "exo/cards/OptocoreFibreSpeed.h"
#include "exo/cards/OptocoreMessageId.h"
#include "exo/cards/OptocoreSystemSetup.h"

#include <cstdint>

namespace Quorvel::EXO {

class ExoMessage;
class IExoOptocoreCardBase;
class OptocoreMessage;

// Speaks to the Optocore module of a card: reads and writes its id and system set-up and
// marks it with the console's device signature. Messages travel as the data of type-48
// frames.
class OptocoreProtocolHandler
{
public:
    // The byte with which this console marks the modules it has talked to.
    static constexpr std::uint8_t ConsoleDeviceSignature = 0x4B;

    explicit OptocoreProtocolHandler(IExoOptocoreCardBase* owner);

    void requestOptocoreRead(OptocoreMessageId id);
    // The id write, then a read of the id.
    void sendOptocoreId(unsigned char id);
    // Only once a set-up has been read.
    void sendOptocoreFibreSpeed(OptocoreFibreSpeed speed);
    void sendOptocoreSystemSetup();
    void sendOptocoreDeviceSignature(unsigned char signature);
    void sendExoMessage(const OptocoreMessage& message);
    // True when the frame was the module's and has been consumed.
    bool processExoOptocoreMessage(const ExoMessage& message);

private:
    IExoOptocoreCardBase* m_owner;
    OptocoreSystemSetup m_systemSetup;
};

} // namespace Quorvel::EXO
