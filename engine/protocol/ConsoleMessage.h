#pragma once

#include "engine/protocol/ChannelType.h"
#include "engine/protocol/EngineMessage.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace EMS {

// One console-side change on its way into the engine thread: which kind of object, which
// one, which block, which sub-unit, which parameter and the new value. It never goes on
// the wire; the engine mirror turns it into engine messages. Building one never fails:
// the valid flag tells whether the fields fit together.
class ConsoleMessage
{
    Q_GADGET

public:
    enum MessageType : qint32 {
        SystemMessage = 0,
        ChannelMessage = 1,
        SoloChannelMessage = 2,
        AnalyserMessage = 4,
        EffectMessage = 5,
        GraphicEqMessage = 6,
        MatrixInputMessage = 7,
        MonitorMessage = 8,
        IoMessage = 9,
    };
    Q_ENUM(MessageType)

    enum ChannelModule : qint32 {
        ConfigurationModule = 0,
        InputModule = 1,
        FilterModule = 2,
        DelayModule = 3,
        TubeModule = 4,
        EqModule = 5,
        DynamicsModule = 6,
        InsertModule = 7,
        BusSendModule = 8,
        PanModule = 9,
        FaderModule = 10,
        OutputModule = 11,
    };
    Q_ENUM(ChannelModule)

    // Shares the module field with ChannelModule in I/O messages. The ports the engine
    // reports sample rates for keep the engine's numbers.
    enum AudioPort : qint32 {
        MasterPort = EngineMessage::Master,
        WordClockPort = EngineMessage::WordClock,
        LocalAesPort = EngineMessage::LocalAes,
        OscillatorPort = 9,
        LocalPort = 10,
        PortixMadiPort = EngineMessage::PortixMadi,
        HostPort = EngineMessage::Host,
        Exo1Port = EngineMessage::Exo1,
        Exo2Port = EngineMessage::Exo2,
    };
    Q_ENUM(AudioPort)

    // Below 160 mostly the engine's own parameter ids, which the mirror writes unchanged;
    // from 160 on selectors that the mirror interprets (240..248 are meter taps).
    enum Parameter : quint8 {
        // System messages
        SystemRestart = EngineMessage::Reset,
        SystemSyncSource = EngineMessage::SetSyncSource,
        SystemSampleRate = EngineMessage::SampleRate,

        // Routes and sources
        LeftSource = EngineMessage::InputSource,
        RightSource = 1,
        LeftSignal = 160,
        RightSignal = 161,
        ClearSignal = 162,
        CenterSource = 225,
        CenterSignal = 226,

        // Block and band switches and shapes
        BlockOn = EngineMessage::EqBypass,
        BandOn = EngineMessage::EqBandBypass,
        BandType = EngineMessage::EqMode,
        BandFrequency = EngineMessage::EqFrequency,
        BandQ = EngineMessage::EqQ,
        BandGain = EngineMessage::EqGain,

        // Delay
        DelayTime = EngineMessage::DelayTime,
        DelayOn = 177,

        // Dynamics
        DynGain = EngineMessage::DynGain,
        DynRange = EngineMessage::DynRange,
        DynMode = EngineMessage::DynMode,
        DynThreshold = EngineMessage::DynThreshold,
        DynKnee = EngineMessage::DynKnee,
        DynRatio = EngineMessage::DynRatio,
        DynAttack = EngineMessage::DynAttack,
        DynRelease = EngineMessage::DynRelease,
        DynHold = EngineMessage::DynHold,
        DynLink = EngineMessage::DynLink,
        DynKeyInput = EngineMessage::DynKeySelect,
        DynListen = EngineMessage::DynKeyListen,
        DynOn = EngineMessage::DynMonitorMode,

        // Tube block
        TubeBias = EngineMessage::TubeBias,
        TubeDrive = EngineMessage::TubeDrive,
        TubeOn = EngineMessage::TubeOn,

        // Input stage
        InputTrim = 30,
        InputAlternate = 169,
        InputPhase = 170,
        InputBalance = 171,
        InputWidth = 172,
        InputMsDecode = 173,
        InputLrSwop = 174,
        InputLeftToBoth = 175,
        InputRightToBoth = 176,

        // Fader
        FaderGain = EngineMessage::FaderGain,
        FaderMute = EngineMessage::FaderMute,
        FaderSolo1 = 186,
        FaderSolo2 = 187,

        // Pan
        PanPosition = EngineMessage::PanCoefficient,
        PanWidth = 181,
        PanFrontBack = 182,
        PanLcrBlend = 183,
        PanLfeState = 184,
        PanLfeGain = 185,
        PanSendGain = 227,

        // Bus and matrix sends
        SendGain = EngineMessage::NodeGain,
        SendOn = 37,
        SendMode = EngineMessage::NodeMode,

        // Inserts
        InsertOn = 180,
        InsertSendTrim = EngineMessage::OutputTrim,
        InsertReturnTrim = 30,

        // Output
        OutputGain = EngineMessage::OutputTrim,
        OutputOn = EngineMessage::OutputMute,
        OutputPrePost = 163,

        // Channel configuration
        ConfigurationType = 200,
        ConfigurationStereo = 201,
        ConfigurationDynEqOrder = 202,
        ConfigurationPostFadeInsert = 203,

        // Solo channel
        SoloClear = 80,
        SoloAfl = 81,
        SoloInPlace = 82,
        SoloSingle = 83,
        SoloToMonitors = 84,
        SoloActive = 169,

        // Graphic equaliser
        GraphicEqTrim = EngineMessage::OutputTrim,

        // I/O
        IoOutputTrim = 30,
        IoOscillatorFrequency = EngineMessage::TestFrequency,
        IoOscillatorPattern = EngineMessage::TestPattern,
        IoOscillatorTrim = EngineMessage::OutputTrim,
        IoPhantom = EngineMessage::Phantom,
        IoInputSrc = EngineMessage::InputSRC,
        IoGain = EngineMessage::AnalogGain,
        IoInputPad = EngineMessage::InputPad,
        IoOutputPad = EngineMessage::OutputPad,
        IoOutputSampleRate = EngineMessage::OutputSampleRate,
        IoReceivedRate = 148,
        IoDeviceType = 149,
        IoExoSignal = 150,
        IoExoReceiver = 151,
        IoExoType = 152,
        IoChannelCount = 153,
        IoSrMode = 154,
        IoAudioCard = 155,
        IoRackType = 156,
        IoRackVersion = 157,
        IoRackVoltage1 = 158,
        IoRackVoltage2 = 159,
        IoRequestStatus = 210,
        IoRequestTallies = 211,
        IoNetworkId = 220,
        IoGainSwitch = 221,

        // Meter taps
        LeftMeter = 240,
        RightMeter = 241,
        OutputLeftMeter = 242,
        OutputRightMeter = 243,
        BandMeter = 244,
        ModulationMeter = 245,
        TempoMeter = 246,
        InputCenterMeter = 247,
        OutputCenterMeter = 248,
    };
    Q_ENUM(Parameter)

    // The parameter of an effect message.
    enum FxParameter : quint8 {
        FxLeftSource = 0,
        FxRightSource = 1,
        FxDryWetMix = 2,
        FxPreDelay = 15,
        FxDecay = 18,
        FxLoPass = 20,
        FxHiPass = 21,
        FxSize = 27,
        FxModulationRate = 37,
        FxModulationDepth = 38,
        FxModulationShape = 39,
        FxEarlyReflections = 46,
        FxHiDamping = 55,
        FxLoFrequency = 64,
        FxLoDrive = 65,
        FxLoListen = 66,
        FxMidFrequency = 67,
        FxMidDrive = 68,
        FxMidListen = 69,
        FxCrossFrequency = 70,
        FxHiDrive = 71,
        FxHiListen = 72,
        FxHiBoost = 73,
        FxDelay = 128,
        FxFeedback = 129,
        FxCrossFeedback = 130,
        FxDiffuser = 131,
        FxEchoes = 132,
        FxRamp = 133,
        FxSpread = 134,
        FxWidth = 135,
        FxPhaserOffset = 136,
        FxPhaserStages = 137,
        FxLeft = 160,
        FxRight = 161,
        FxEffectType = 200,
        FxLeftMeter = 240,
        FxRightMeter = 241,
        FxModulationMeter = 245,
        FxTempoMeter = 246,
    };
    Q_ENUM(FxParameter)

    // The effect loaded in an effect slot; 65..99 is the reverb family.
    enum FxType : qint32 {
        NoEffect = 0,
        Enhancer = 3,
        Flanger = 9,
        StudioDelay = 10,
        TenTapDelay = 11,
        Chorus = 12,
        Phaser = 18,
        LargeHall = 65,
        WarmHall = 66,
        StageHall = 67,
        AmbientHall = 68,
        Cathedral = 69,
        WoodRoom = 70,
        ClearRoom = 71,
        PercussionRoom = 72,
        PracticeRoom = 73,
        LiveRoom = 74,
        ShortPlate = 80,
        MediumPlate = 81,
        DrumPlate = 82,
        PercussionPlate = 83,
        VocalPlate = 84,
        NonLinear = 90,
        NonLinearThick = 91,
        NonLinearAmbience = 92,
        ReverseAmbience = 93,
        KickAmbience = 94,
        StereoDelay = 100,
        DiffuseDelay = 101,
        StereoThicken = 102,
    };
    Q_ENUM(FxType)

    // Message types from this one on are invalid.
    static constexpr int MessageTypeLimit = 10;
    // Channel modules from this one on are invalid in a channel message.
    static constexpr int ChannelModuleLimit = 12;
    static constexpr quint8 FirstMeterParameter = LeftMeter;
    static constexpr quint8 LastMeterParameter = OutputCenterMeter;

    ConsoleMessage();
    ConsoleMessage(MessageType type, unsigned short channel, ChannelModule module, unsigned char band,
                   Parameter parameter, const QVariant& value);
    // The I/O form: the port goes into the module field.
    ConsoleMessage(MessageType type, short channel, AudioPort port, unsigned char band, Parameter parameter,
                   const QVariant& value);

    void checkValid();

    float floatValue(float min, float max) const;
    int intValue(int min, int max) const;
    bool boolValue() const;

    QString description() const;
    bool isMeter() const;

    static MessageType channelTypeToMessageType(Kestrune::Engine::ChannelType type);
    static QString fxTypeName(FxType type);

    bool isValid() const { return m_valid; }
    MessageType messageType() const { return m_messageType; }
    quint16 channel() const { return m_channel; }
    // A ChannelModule, or an AudioPort in I/O messages.
    int module() const { return m_module; }
    quint8 band() const { return m_band; }
    quint8 parameter() const { return m_parameter; }
    QVariant value() const { return m_value; }

    // Only setParameter re-runs the validity check: whoever fills a message field by field
    // sets the parameter last.
    void setMessageType(MessageType type);
    void setChannel(unsigned short channel);
    void setModule(ChannelModule module);
    void setAudioPort(AudioPort port);
    void setBand(unsigned char band);
    void setParameter(unsigned char parameter);
    void setValue(const QVariant& value);

private:
    bool m_valid = false;
    MessageType m_messageType = SystemMessage;
    quint16 m_channel = 0;
    qint32 m_module = 0;
    quint8 m_band = 0;
    quint8 m_parameter = 0;
    QVariant m_value;
};

} // namespace EMS

Q_DECLARE_METATYPE(EMS::ConsoleMessage)
