/*
 * Keeps the input settings of one strip, which spans two neighbouring engine channels, so that
 * they can be sent again when the mode or an insert changes. Messages enter through
 * receiveConsoleMessage or, for the insert block, receiveInsertMessage. The process methods and
 * sendTrims work from the stored fields, while the setEngine methods send just what they are
 * given.
 */
#pragma once

#include "engine/mirror/MeteredModule.h"
#include "engine/mirror/ModuleRoute.h"
#include "engine/protocol/ChannelType.h"

#include <QList>

namespace EMS {

// The engine Input module of a strip: its sources (two selectors per engine channel,
// bands 0 and 1, each with its own trim), the trim with polarity, balance, width and the
// stereo matrix, the input insert, the direct record sends and the input meters.
class InputModule : public MeteredModule
{
    Q_OBJECT

public:
    static constexpr float MinimumTrimDb = -40.0f;
    static constexpr float MaximumTrimDb = 60.0f;
    static constexpr quint8 MeterPoint = 202;
    // Console parameters of the input insert.
    static constexpr quint8 LeftInsertReturn = 166;
    static constexpr quint8 RightInsertReturn = 167;
    static constexpr quint8 InputInsertOn = 168;
    // Parameters of the input insert's own messages (insert block, band 2).
    static constexpr quint8 InsertOnParameter = 180;

    InputModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                bool centreLeg, bool stereo, quint16 engineChannel, quint16 consoleChannel,
                Kestrune::Engine::ChannelType channelType, QObject* parent);
    ~InputModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void receiveInsertMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route);

    void setStereo(bool stereo) override;
    // Only stores the type: nothing is re-sent, and meters already subscribed keep the key made
    // from the old type.
    void setChannelType(Kestrune::Engine::ChannelType type) { m_channelType = type; }
    Kestrune::Engine::ChannelType channelType() const { return m_channelType; }
    // Gives the stored source even while an insert return is being used in its place.
    EngineMessage::EngineHeader getInputSource(bool right) const { return right ? m_rightSource : m_leftSource; }
    const Kestrune::Engine::ModuleRoute& outputRoute() const { return m_outputRoute; }

    void addMeter(int band, ConsoleMessage::Parameter parameter) override;
    void removeMeter(int band, ConsoleMessage::Parameter parameter) override;

    // The header is sent but not stored, so the next processStereoInputRoute replaces it with the
    // stored source.
    void setEngineStereoInputRoute(bool right, EngineMessage::EngineHeader header);
    void setEngineMonoInputRoute(quint8 band, EngineMessage::EngineHeader header);
    void processBusInputRoute(bool right, EngineMessage::EngineHeader header);
    void sendLeftRecordSendRoute(EngineMessage::EngineHeader target);
    void sendRightRecordSendRoute(EngineMessage::EngineHeader target);
    void processStereoInputRoute(bool right);
    void processMonoInputRoute(quint8 band);
    void sendTrims();

private:
    bool isInputChannel() const { return m_channelType == Kestrune::Engine::ChannelType::Input; }
    ConsoleMessage::Parameter leftMeter() const;
    EngineMessage::EngineHeader effectiveSource(bool right) const;
    void resendLeftLeg();
    void sendSourceMessage(quint16 channel, quint8 band, EngineMessage::EngineHeader header);
    void sendRecordSend(EngineMessage::EngineHeader target, EngineMessage::EngineHeader source);
    void sendTrim(quint16 channel, quint8 band, float gain);
    void sendMonoTrims(float gain);
    void sendInputMatrix(float gain);
    void setLeftInsertReturn(EngineMessage::EngineHeader route);
    void setRightInsertReturn(EngineMessage::EngineHeader route);
    void setInputInsertOn(bool on);
    void addRecordSend(bool right, EngineMessage::EngineHeader route);

    bool m_centreLeg;
    Kestrune::Engine::ModuleRoute m_outputRoute;
    Kestrune::Engine::ChannelType m_channelType;
    EngineMessage::EngineHeader m_leftSource;
    EngineMessage::EngineHeader m_rightSource;
    // The band 1 source of a mono input; cleared when the input becomes stereo.
    EngineMessage::EngineHeader m_secondSource;
    // Picks band 1 instead of band 0 on mono strips and buses. The stereo matrix of an Input
    // channel does not read it.
    bool m_sourceSelect = false;
    quint8 m_polarity = 0;
    float m_trim = 0.0f;
    // From -1 to 1; positive values lower the left gain, negative ones the right.
    float m_balance = 0.0f;
    // Already converted from the console's scale: 0.5 is narrowest, 0 neutral and -1 widest.
    float m_width = 0.0f;
    // These four flags are read together in sendInputMatrix, where the effect of m_matrixC and
    // m_matrixD depends on m_matrixA.
    bool m_matrixA = false;
    bool m_matrixB = false;
    bool m_matrixC = false;
    bool m_matrixD = false;
    // Holds the destinations fed by the left source, not sources. Zero headers are refused before
    // they get here.
    QList<EngineMessage::EngineHeader> m_leftRecordSends;
    QList<EngineMessage::EngineHeader> m_rightRecordSends;
    // Zero means no return; the value is kept while the insert is off.
    EngineMessage::EngineHeader m_leftInsertReturn;
    EngineMessage::EngineHeader m_rightInsertReturn;
    bool m_inputInsertOn = false;
};

} // namespace EMS
