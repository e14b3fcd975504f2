/*
 * Lets other channels treat the master's separate legs as one bus with one number and one console
 * index. Sends register here and ask for the bus of a leg, and they are called back when the audio
 * mode changes. Create the solo nodes before calling initialise, since it only sets up the solo
 * sends that already exist.
 */
#pragma once

#include "engine/mirror/IBusMaster.h"
#include "engine/mirror/IChannelEngineMessageSender.h"

#include <array>
#include <memory>
#include <vector>

namespace EMS {
class IMeterList;
}

namespace Kestrune {
namespace Engine {

class IEngineMessageSender;
class MasterChannelWrapper;
class SoloBusSend;

// The master bus: a left-right leg pair (engine channels e, e+1; buses b, b+1) and a
// centre leg (e+2, b+2), an audio mode that decides which legs sound, and its two solo
// sends. Not a strip itself; it hands messages to its legs.
class ConsoleMasterChannel : public IBusMaster, public IChannelEngineMessageSender
{
public:
    static constexpr int NumberOfSoloBuses = 2;

    ConsoleMasterChannel(std::shared_ptr<IEngineMessageSender> sender, EMS::IMeterList* meters, quint16 number,
                         quint16 consoleBusIndex, quint16 engineChannel, quint16 busNumber);
    ~ConsoleMasterChannel() override;

    quint16 number() const override { return m_number; }
    // The master has no type of its own and shows itself as a group bus.
    ChannelType type() const override { return ChannelType::GroupBus; }
    // The full mode is known only here; the left-right leg is told no more than mono or stereo.
    AudioMode mode() const override { return m_mode; }
    bool postFadeInsertEnabled() const override { return false; }
    EMS::EngineMessage::EngineHeader convertRoute(const EMS::ConsoleMessage& message) const override;
    void initialise() override;
    void createBusNodes(const std::vector<IBusMaster*>& buses) override;
    void createSoloNodes(const std::vector<ISoloBusMaster*>& soloBuses) override;
    void receiveConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route) override;

    quint16 busNumber(BusLeg leg) const override;
    quint16 consoleBusIndex() const override { return m_consoleBusIndex; }
    void registerSend(const std::weak_ptr<IBusSend>& send) override;

    void sendToEngineChannel(EngineChannelType type, EMS::EngineMessage message) override;
    void informBusMasterChanged();

    // Both pointers are borrowed: the master keeps its share of the legs, so callers must not
    // delete them.
    MasterChannelWrapper* leftRightLeg() const { return m_leftRight.get(); }
    MasterChannelWrapper* centreLeg() const { return m_centre.get(); }
    std::shared_ptr<SoloBusSend> soloSend(int index) const;

private:
    void handleChannelConfigMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);
    void toBothLegs(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);
    void toCentreAs(const EMS::ConsoleMessage& message, quint8 parameter, EMS::EngineMessage::EngineHeader route);
    void initializeSoloSends();

    // Must stay above the legs: members are initialised in the order of declaration, and the
    // constructor builds both legs from this one.
    std::shared_ptr<IEngineMessageSender> m_sender;
    quint16 m_number;
    quint16 m_consoleBusIndex;
    // As this starts at mono, a first message that asks for mono changes nothing and tells no
    // send.
    AudioMode m_mode = AudioMode::Mono;
    std::shared_ptr<MasterChannelWrapper> m_leftRight;
    std::shared_ptr<MasterChannelWrapper> m_centre;
    // Held weakly, as the sends belong to their source strips. Entries are only ever added.
    std::vector<std::weak_ptr<IBusSend>> m_sends;
    // The index matches the order of the solo buses given to createSoloNodes.
    std::array<std::shared_ptr<SoloBusSend>, NumberOfSoloBuses> m_soloSends;
};

} // namespace Engine
} // namespace Kestrune
