/*
 * Answers the questions a solo send asks of its bus from plain public fields, so a test can change
 * the bus between calls. The right leg is numbered from the left one when the object is built, and
 * later changes to a leg are made in the array itself.
 */
#pragma once

#include "engine/mirror/ISoloBusMaster.h"
#include "engine/mirror/ISoloBusSend.h"

#include <array>
#include <memory>
#include <vector>

// A solo bus as its sends see it: settable mode, listening position and engine solo bus
// per leg. Keeps the sends registered with it.
class FakeEngineSoloBus : public Kestrune::Engine::ISoloBusMaster
{
public:
    FakeEngineSoloBus(quint16 leftBus, Position where = PreFaderListen,
                      Kestrune::Engine::AudioMode mode = Kestrune::Engine::AudioMode::Stereo)
        : listenPosition(where)
        , audioMode(mode)
        , buses{ { leftBus, quint16(leftBus + 1), 65535 } }
    {
    }

    quint16 consoleNumber = 100;
    Position listenPosition;
    Kestrune::Engine::AudioMode audioMode;
    std::array<quint16, 3> buses;
    std::vector<std::weak_ptr<Kestrune::Engine::ISoloBusSend>> sends;

    quint16 number() const override { return consoleNumber; }
    Kestrune::Engine::ChannelType type() const override { return Kestrune::Engine::ChannelType::SoloBus; }
    Kestrune::Engine::AudioMode mode() const override { return audioMode; }
    Position position() const override { return listenPosition; }
    quint16 busNumber(Kestrune::Engine::BusLeg leg) const override
    {
        const int index = int(leg);
        // A leftBus of 20 gives 20, 21 and 65535 for indices 0 to 2. An index outside the array
        // also gives 65535, so it reads like a missing leg.
        return index >= 0 && index < 3 ? buses[std::size_t(index)] : quint16(65535);
    }
    // Weak pointers do not keep a send alive, so an entry may have expired by the time a test
    // locks it.
    void registerSend(const std::weak_ptr<Kestrune::Engine::ISoloBusSend>& send) override { sends.push_back(send); }
};
