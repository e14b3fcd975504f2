#pragma once

#include "engine/mirror/MeteredModule.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace EMS {

// The engine side of one effect slot's effect: the engine effect type, the fixed
// parameter set of the type from the program's resources, per-type defaults, the input
// routes, the slot's meters, and the translation of the reverbs and the FPGA delays.
// The DSP effects are subclasses. Engine channel c is the left leg, c+1 the right.
class EffectsModule : public MeteredModule
{
    Q_OBJECT

public:
    static constexpr int RecordSize = 8;
    static constexpr quint8 MeterPoint = 200;
    static constexpr quint8 ModulationMeterPoint = 211;
    static constexpr quint8 TempoMeterPoint = 212;

    EffectsModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                  quint16 engineChannel, quint16 slotNumber, QObject* parent);
    ~EffectsModule() override;

    void setEffectType(ConsoleMessage::FxType type);
    ConsoleMessage::FxType fxType() const { return m_fxType; }

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void addMeter(int band, ConsoleMessage::Parameter parameter) override;
    void removeMeter(int band, ConsoleMessage::Parameter parameter) override;
    // The value bytes sent for a resource record.
    virtual QByteArray getDataValueForStaticData(EngineMessage::FxParameter parameter, const QByteArray& record);
    // Per-type defaults after the static data.
    virtual void sendInitialParameters();

    static QString effectGroupName(ConsoleMessage::FxType type);
    static QString effectName(ConsoleMessage::FxType type);
    static int engineEffectType(ConsoleMessage::FxType type);
    // ":/" + group + " " + name.
    static QString resourcePath(ConsoleMessage::FxType type);

    void sendStereoEffectMessage(EngineMessage::FxParameter parameter, quint16 band, const QVariant& value);
    void processDryWetMix(float mix);
    void processModulationDepth(float depth);
    void processInputRoute(int leg, EngineMessage::EngineHeader route);
    void sendEngineEffectType(ConsoleMessage::FxType type);
    void sendStaticParameter(const QByteArray& record);

protected:
    // One float write on engine channel c (the left leg) only.
    void sendEffectParameter(quint16 band, quint8 parameter, float value);
    bool isReverb() const;
    bool isFpgaDelay() const;

private:
    void processReverbMessage(const ConsoleMessage& message);
    void processReverbSize(float size);
    void processFpgaDelayMessage(const ConsoleMessage& message);
    void setReverbDefaults();
    void loadStaticData();

    ConsoleMessage::FxType m_fxType = ConsoleMessage::NoEffect;
};

} // namespace EMS
