#pragma once

#include "engine/mirror/IBusMaster.h"
#include "engine/mirror/IBusSend.h"
#include "engine/protocol/ConsoleMessage.h"

#include <array>
#include <memory>
#include <vector>

// A bus or the master as its sends see it: settable type, mode and engine bus per leg
// (65535 for a leg it does not have). Keeps the sends registered with it and can tell
// them that it changed.
class FakeEngineBus : public Kestrune::Engine::IBusMaster
{
public:
    FakeEngineBus(Kestrune::Engine::ChannelType type, Kestrune::Engine::AudioMode mode, quint16 leftBus,
                  quint16 index = 0)
        : channelType(type)
        , audioMode(mode)
        , buses{ { leftBus, quint16(leftBus + 1), NoBus } }
        , busIndex(index)
    {
    }

    Kestrune::Engine::ChannelType channelType;
    Kestrune::Engine::AudioMode audioMode;
    std::array<quint16, 3> buses;
    quint16 busIndex;
    std::vector<std::weak_ptr<Kestrune::Engine::IBusSend>> sends;

    quint16 number() const override { return quint16(64 + busIndex); }
    Kestrune::Engine::ChannelType type() const override { return channelType; }
    Kestrune::Engine::AudioMode mode() const override { return audioMode; }
    bool postFadeInsertEnabled() const override { return false; }
    EMS::EngineMessage::EngineHeader convertRoute(const EMS::ConsoleMessage&) const override { return 0; }
    void initialise() override {}
    void createBusNodes(const std::vector<Kestrune::Engine::IBusMaster*>&) override {}
    void createSoloNodes(const std::vector<Kestrune::Engine::ISoloBusMaster*>&) override {}
    void receiveConsoleMessage(const EMS::ConsoleMessage&, EMS::EngineMessage::EngineHeader) override {}

    quint16 busNumber(Kestrune::Engine::BusLeg leg) const override
    {
        const int index = int(leg);
        return index >= 0 && index < 3 ? buses[std::size_t(index)] : NoBus;
    }
    quint16 consoleBusIndex() const override { return busIndex; }
    void registerSend(const std::weak_ptr<Kestrune::Engine::IBusSend>& send) override { sends.push_back(send); }

    // Tells every live send that the bus changed.
    void notifyChanged()
    {
        for (const auto& send : sends) {
            if (auto live = send.lock())
                live->onBusMasterChanged();
        }
    }
};
