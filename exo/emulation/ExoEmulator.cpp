/*
 * Creates one emulated connection for a slot, hands it out as a plain IExoConnection, and passes
 * each choice of card, rack or rack card on to that same connection, so whoever holds it is
 * talking to the card picked here.
 */
#include "exo/emulation/ExoEmulator.h"

#include "exo/emulation/EmulatingExoConnection.h"

#include <utility>

namespace Quorvel::EXO::Emulation {

ExoEmulator::ExoEmulator(std::uint8_t slot, HostEngineType hostEngineType, std::shared_ptr<IExoLogger> logger)
    : m_connection(std::make_shared<EmulatingExoConnection>(slot, hostEngineType, std::move(logger)))
{
}

std::shared_ptr<IExoConnection> ExoEmulator::connection() const
{
    return m_connection;
}

void ExoEmulator::connectExoCard(ExoCardType type) const
{
    m_connection->connectExoCard(type);
}

void ExoEmulator::connectExoMadiRack(MadiRack rack) const
{
    m_connection->connectExoRack(rack);
}

void ExoEmulator::connectExoMadiRackCard(MadiRackCard card, std::uint8_t index) const
{
    m_connection->connectExoRackCard(card, index);
}

} // namespace Quorvel::EXO::Emulation
