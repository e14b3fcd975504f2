#pragma once

#include "engine/mirror/MeteredModule.h"
#include "engine/protocol/ChannelType.h"

#include <QList>

namespace EMS {

// The strip's direct outputs: the engine points fed from a chosen tap of the fader stage,
// their trim and switch, the pan of a stereo input's outputs, and the output meters.
class OutputModule : public MeteredModule
{
    Q_OBJECT

public:
    static constexpr float MaximumTrimDb = 20.0f;
    static constexpr float MinimumTrimDb = -20.0f;
    static constexpr int MaximumPosition = 2;

    OutputModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                 bool centreLeg, bool stereo, quint16 engineChannel, quint16 consoleChannel,
                 Kestrune::Engine::ChannelType channelType, QObject* parent);
    ~OutputModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void setChannelType(Kestrune::Engine::ChannelType type) { m_channelType = type; }
    Kestrune::Engine::ChannelType channelType() const { return m_channelType; }
    void setPanPosition(float position);
    void setPostFadeInsert(bool on);

    void addOutput(int leg, EngineMessage::EngineHeader header);
    void removeOutput(EngineMessage::EngineHeader header);
    void sendGain(int leg, EngineMessage::EngineHeader header);
    void sendGains();
    void updateOutputReceivers();
    // The fader-stage point that feeds the outputs.
    quint8 getEnginePrePost() const;

    void addMeter(int band, ConsoleMessage::Parameter parameter) override;
    void removeMeter(int band, ConsoleMessage::Parameter parameter) override;

private:
    ConsoleMessage meterKey(ConsoleMessage::Parameter parameter) const;
    void sendFeed(EngineMessage::EngineHeader receiver, EngineMessage::EngineHeader feed);

    bool m_centreLeg;
    Kestrune::Engine::ChannelType m_channelType;
    bool m_outputOn = true;
    float m_trim = 0.0f;
    float m_panPosition = 0.0f;
    int m_position = 0;
    bool m_postFadeInsert = false;
    QList<EngineMessage::EngineHeader> m_leftReceivers;
    QList<EngineMessage::EngineHeader> m_rightReceivers;
};

} // namespace EMS
