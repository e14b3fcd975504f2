#pragma once

#include "exo/ExoCardType.h"
#include "exo/HostEngineType.h"
#include "exo/cards/MadiRack.h"
#include "exo/cards/MadiRackCard.h"

#include <cstdint>
#include <memory>

namespace Quorvel::EXO {
class IExoConnection;
class IExoLogger;
}

namespace Quorvel::EXO::Emulation {

class EmulatingExoConnection;

// Stands in for the card of one slot on a desktop without expansion cards: its
// connection goes to the library in place of the real link, and the interface picks
// the emulated card.
class ExoEmulator
{
public:
    // The slot starts empty.
    ExoEmulator(std::uint8_t slot, HostEngineType hostEngineType, std::shared_ptr<IExoLogger> logger);

    // The same connection on every call.
    std::shared_ptr<IExoConnection> connection() const;

    void connectExoCard(ExoCardType type) const;
    void connectExoMadiRack(MadiRack rack) const;
    void connectExoMadiRackCard(MadiRackCard card, std::uint8_t index) const;

private:
    std::shared_ptr<EmulatingExoConnection> m_connection;
};

} // namespace Quorvel::EXO::Emulation
