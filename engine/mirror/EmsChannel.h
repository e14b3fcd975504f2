#pragma once

#include "engine/mirror/PostInsertMode.h"
#include "engine/protocol/AutomixerDevice.h"
#include "engine/protocol/ChannelType.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <QObject>

#include <array>
#include <memory>

namespace Kestrune {
namespace Engine {
class IEngineMessageSender;
}
} // namespace Kestrune

namespace EMS {

class BusSendModule;
class DelayModule;
class DynamicsModule;
class EqModule;
class FaderModule;
class FiltersModule;
class IMeterList;
class InputModule;
class InsertModule;
class OutputModule;
class PanModule;
class TubeModule;

// The engine-side mirror of one console channel strip: its chain of modules (input,
// filters, delay, tube, EQ, dynamics, two inserts, bus sends, pan, fader, output), the
// dispatch of the strip's console messages to them and the strip-wide configuration
// (type, stereo, EQ/dynamics order, post-fade insert) that rewires the chain.
// The left leg runs on engine channel c, the right leg on c+1.
class EmsChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 NoBus = 65535;
    static constexpr int NumberOfInserts = 2;
    static constexpr float MaximumLrmGainDb = 10.0f;

    EmsChannel(IMeterList* meters, Kestrune::Engine::ChannelType type, bool stereo, quint16 number,
               quint16 engineChannel, quint16 busNumber,
               const std::shared_ptr<Kestrune::Engine::IEngineMessageSender>& sender, bool centreLeg,
               QObject* parent);
    ~EmsChannel() override;

    void onReceiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route);
    void processConfigMessage(const ConsoleMessage& message);

    // Refused (false) when either the new or the current type is an input channel.
    virtual bool setChannelType(Kestrune::Engine::ChannelType type);
    // Applies the stereo flag, which the caller has already stored.
    virtual void switchStereo();
    void switchEqDynamicsOrder();
    void setPostFadeInsertMode(Kestrune::Engine::PostInsertMode mode, Kestrune::Engine::AutomixerDevice device);
    bool postFadeInsertEnabled() const { return m_postFadeInsertMode != Kestrune::Engine::PostInsertMode::Off; }

    EngineMessage::EngineHeader convertToRoute(const ConsoleMessage& message) const;
    void initialiseChannel();
    void initialiseBusOutput();
    EngineMessage::EngineHeader getInputSource(bool right) const;
    EngineMessage::EngineModule getInsertSourceModule(quint8 insert) const;
    quint8 getEngineOutputPrePost() const;

    Kestrune::Engine::ChannelType channelType() const { return m_channelType; }
    bool isStereo() const { return m_stereo; }
    bool dynamicsBeforeEq() const { return m_dynamicsBeforeEq != 0; }
    quint16 channelNumber() const { return m_number; }
    quint16 engineChannelNumber() const { return m_engineChannel; }
    quint16 busNumber() const { return m_busNumber; }

    InputModule* inputModule() const { return m_input; }
    FiltersModule* filtersModule() const { return m_filters; }
    DelayModule* delayModule() const { return m_delay; }
    TubeModule* tubeModule() const { return m_tube; }
    EqModule* eqModule() const { return m_eq; }
    DynamicsModule* dynamicsModule() const { return m_dynamics; }
    InsertModule* insertModule(int index) const;
    BusSendModule* busSendModule() const { return m_busSend; }
    PanModule* panModule() const { return m_pan; }
    FaderModule* faderModule() const { return m_fader; }
    OutputModule* outputModule() const { return m_output; }

public slots:
    void preProcessingInsertOutputRouteChanged();

protected:
    void setStereoFlag(bool stereo) { m_stereo = stereo; }

private:
    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
    Kestrune::Engine::ChannelType m_channelType;
    bool m_stereo;
    Kestrune::Engine::PostInsertMode m_postFadeInsertMode = Kestrune::Engine::PostInsertMode::Off;
    qint32 m_dynamicsBeforeEq = 0;
    quint16 m_number;
    quint16 m_engineChannel;
    quint16 m_busNumber;

    InputModule* m_input = nullptr;
    FiltersModule* m_filters = nullptr;
    DelayModule* m_delay = nullptr;
    TubeModule* m_tube = nullptr;
    EqModule* m_eq = nullptr;
    DynamicsModule* m_dynamics = nullptr;
    std::array<InsertModule*, NumberOfInserts> m_inserts{};
    BusSendModule* m_busSend = nullptr;
    PanModule* m_pan = nullptr;
    FaderModule* m_fader = nullptr;
    OutputModule* m_output = nullptr;
};

} // namespace EMS
