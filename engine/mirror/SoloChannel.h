/*
 * Declares a strip with two faces: as a channel it takes console messages, and as a bus master it
 * collects sends and answers for its number, type, mode, position and the bus of each leg.
 * Construction alone does not set the bus up; that takes a call to initialise().
 */
#pragma once

#include "engine/mirror/EmsChannel.h"
#include "engine/mirror/ISoloBusMaster.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Engine {
class NoSoloSource;
}
} // namespace Kestrune

namespace EMS {

class HeadphoneMonitor;

// One solo bus: a stereo strip of type 5 that is also the solo bus master of every
// channel's solo send. Listens to the no-solo source while nothing is soloed.
class SoloChannel : public EmsChannel, public Kestrune::Engine::ISoloBusMaster
{
    Q_OBJECT

public:
    SoloChannel(IMeterList* meters, quint16 channelNumber, quint16 engineChannel, quint16 soloBusNumber,
                quint16 soloNumber, const std::shared_ptr<Kestrune::Engine::IEngineMessageSender>& sender,
                std::shared_ptr<HeadphoneMonitor> headphoneMonitor,
                std::shared_ptr<Kestrune::Engine::NoSoloSource> noSoloSource, QObject* parent);
    ~SoloChannel() override;

    void initialise();
    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route);
    void activate(bool on);
    void switchStereo() override;
    void clearSolos();
    void initializeSoloNodes();
    void connectNoSoloSource();

    quint16 soloNumber() const { return m_soloNumber; }
    // Gives outside callers the bus number without a leg. The busNumber(leg) overload hides the
    // base's version, and the using-declaration that restores it is private.
    quint16 engineSoloBusNumber() const { return busNumber(); }
    quint16 soloChannelNumber() const { return channelNumber(); }
    quint16 leftEngineChannelNumber() const { return engineChannelNumber(); }
    using EmsChannel::isStereo;

    quint16 number() const override { return channelNumber(); }
    Kestrune::Engine::ChannelType type() const override { return channelType(); }
    Kestrune::Engine::AudioMode mode() const override;
    Position position() const override { return Position(m_soloPosition); }
    quint16 busNumber(Kestrune::Engine::BusLeg leg) const override;
    void registerSend(const std::weak_ptr<Kestrune::Engine::ISoloBusSend>& send) override;

private:
    using EmsChannel::busNumber;
    ConsoleMessage ownMessage(quint8 band, quint8 parameter, const QVariant& value) const;

    // Held as a plain integer so that a SoloAfl message can be compared with it directly;
    // position() converts it.
    qint32 m_soloPosition = PreFaderListen;
    // Starts on, so initialise() enables solo to the headphones unless a SoloToMonitors message of
    // 0 came before it.
    bool m_headphoneSwitch = true;
    // Identifies this bus to the headphone monitor, apart from its channel and bus numbers.
    quint16 m_soloNumber;
    // Weak, so that the bus never keeps a send alive; each use has to lock the entry first.
    std::vector<std::weak_ptr<Kestrune::Engine::ISoloBusSend>> m_sends;
    std::shared_ptr<HeadphoneMonitor> m_headphoneMonitor;
    std::shared_ptr<Kestrune::Engine::NoSoloSource> m_noSoloSource;
};

} // namespace EMS
