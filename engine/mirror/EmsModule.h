#pragma once

#include "engine/mirror/AudioMode.h"
#include "engine/mirror/BusLeg.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <QObject>
#include <QtGlobal>

#include <memory>

namespace Kestrune {
namespace Engine {
class IEngineMessageSender;
}
} // namespace Kestrune

namespace EMS {

// One processing block of an engine strip: turns the console messages of its block into
// engine writes on the strip's engine channels (c for the left or mono leg, c+1 for the
// right leg). Holds the laws every module shares. Lives in the engine thread.
class EmsModule : public QObject
{
    Q_OBJECT

public:
    // Below this level a gain is silence.
    static constexpr float MinimumDb = -150.0f;
    static constexpr float MaximumDb = 770.0f;
    static constexpr float SilenceDb = -145.0f;
    static constexpr float CentrePanGain = 0.7f;

    // Tap points, carried in the parameter byte of a route header.
    enum TapPoint : quint8 {
        PreMuteTap = 203,
        PreFadeTap = 204,
        PostFadeTap = 206,
    };

    EmsModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo, quint16 engineChannel,
              QObject* parent);
    ~EmsModule() override;

    virtual void setStereo(bool stereo);
    // Default: the standard message on c and on c+1, whether or not the strip is stereo.
    virtual void receiveConsoleMessage(const EMS::ConsoleMessage& message, EngineMessage::EngineHeader route);

    bool isStereo() const { return m_stereo; }
    quint16 engineChannelNumber() const { return m_engineChannelNumber; }
    void setEngineChannelNumber(quint16 channel) { m_engineChannelNumber = channel; }
    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> engineMessageSender() const { return m_sender; }

    static float dbToGain(float db);
    static float gainToDb(float gain);
    static float leftPanGain(float position);
    static float rightPanGain(float position);
    // The pan coefficient index of one leg of a bus of the given mode.
    static int panIndex(Kestrune::Engine::AudioMode mode, Kestrune::Engine::BusLeg leg);
    // The pan coefficient index of leg k of an n-channel layout.
    static int panIndex(int channelCount, int leg);
    static EngineMessage::EngineModule consoleToEngineModule(ConsoleMessage::ChannelModule module);

    // The console message's band, parameter and value on engine channel c, overridable.
    EngineMessage createEngineMessage(const ConsoleMessage& message) const;
    void processStandardMessage(const ConsoleMessage& message, int count);
    // Sends the message to its channel and the count-1 following ones, then readdresses
    // it to the first.
    void sendEngineMessages(EngineMessage& message, int count);
    void sendMessage(const EngineMessage& message);
    void clearAllPendingMessages(quint16 channel, EngineMessage::EngineModule module);

protected:
    // An empty message on engine channel c; the caller sets the value.
    EngineMessage messageFor(quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                             bool overridable = true) const;
    // One message to c and the same to c+1.
    template <typename Value>
    void sendToBothLegs(quint16 band, EngineMessage::EngineModule module, quint8 parameter, Value value,
                        bool overridable = true)
    {
        EngineMessage message = messageFor(band, module, parameter, overridable);
        message.setValue(value);
        sendEngineMessages(message, 2);
    }
    // A module's source selector on both legs: c takes the route's left point, c+1 its
    // right one. Chain routes are never replaced in the queue, so they keep their order.
    void sendSourceRoute(EngineMessage::EngineModule module, EngineMessage::EngineHeader left,
                         EngineMessage::EngineHeader right);
    // A route message: the receiving point's source selector takes the feeding point.
    // Never replaced in the queue, so routes keep their order; nothing for receiver 0.
    void sendRouteMessage(EngineMessage::EngineHeader receiver, EngineMessage::EngineHeader source);

private:
    bool m_stereo;
    quint16 m_engineChannelNumber;
    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
};

} // namespace EMS
