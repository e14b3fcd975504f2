#pragma once

#include <QByteArray>
#include <QObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace EMS {

// One engine write, request or reply: a 64-bit engine header (address plus frame
// sequence), a status code and the value as little-endian 32-bit words. A small value
// type, copied at every hand-over; the data bytes are shared until one copy changes them.
class EngineMessage
{
    Q_GADGET

public:
    enum EngineModule : quint8 {
        System = 0,
        Input = 1,
        EQ = 2,
        Dynamics = 3,
        Bussing = 4,
        FXsend = 5,
        GraphicEQ = 6,
        Matrix = 7,
        Monitor = 8,
        IOmodule = 9,
        Meters = 12,
        BussResult = 13,
        MatResult = 14,
        MonResult = 15,
        Fader = 16,
        FXcontrol = 18,
        MixMinus = 20,
    };
    Q_ENUM(EngineModule)

    // Sent as one byte; a received frame may carry any byte value.
    enum StatusCode : qint32 {
        NoAckRequired = 0,
        AckRequired = 1,
        MessageAck = 2,
        Request = 3,
        RequestAck = 4,
        CheckSumError = 5,
        IDError = 6,
        LengthError = 7,
        FlashFileSequenceError = 8,
        FlashFileMismatch = 9,
        FlashFileMissing = 10,
        FlashProgramTimeout = 11,
        FlashEraseTimeout = 12,
        FlashVPPError = 13,
        FlashBlockEraseError = 14,
        FlashCommandSequenceError = 15,
        FlashBlockedLockError = 16,
        FlashProgramFailure = 17,
        FlashProgramSuccess = 18,
        FlashDataError = 19,
        FlashFileChecksumError = 20,
        FlashEraseBlockProgress = 21,
        FlashProgramBlockProgress = 22,
        FXResourcesInsufficient = 23,
        FXSignalOverlap = 24,
        FXResourcesOK = 25,
    };
    Q_ENUM(StatusCode)

    // Carried in the band field of System / SampleRate messages.
    enum AudioPort : quint16 {
        Master = 0,
        WordClock = 1,
        LocalAes = 2,
        PortixMadi = 20,
        Host = 21,
        Exo1 = 32,
        Exo2 = 33,
    };
    Q_ENUM(AudioPort)

    // Parameter numbers of the System module.
    enum SystemParameter : quint8 {
        KeepAlive = 1,
        StartDownload = 3,
        PacketDownload = 4,
        EndDownload = 5,
        ProgramFlash = 6,
        Reset = 7,
        SetSyncSource = 8,
        SampleRate = 9,
        LockPhase = 10,
        WordClockPhase = 11,
        VideoFrameRate = 12,
        VideoMaster = 13,
        ValidSyncBlock = 14,
        ResetNvr = 17,
        SampleCounter = 18,
        Environment = 20,
        SequenceError = 21,
        Offline = 22,
        Interpolation = 25,
        TestLog = 28,
        Diagnostics = 32,
        EchoTest = 35,
        EngineType = 38,
        EngineSerial = 39,
        FxAutoReboot = 40,
        ProgramAFiles = 41,
        SerialBaud = 43,
        SerialData = 44,
        StatusBlock = 45,
    };
    Q_ENUM(SystemParameter)

    // Parameter numbers of the Meters module.
    enum MeterParameter : quint8 {
        Attack = 3,
        Release = 4,
        PeakHold = 5,
        Slot = 8,
        Count = 9,
        DMABlock = 10,
        UpdateRate = 16,
        OversTimeout = 18,
        OversClear = 19,
        StreamerChoice = 23,
        StreamerBlock = 24,
    };
    Q_ENUM(MeterParameter)

    // Parameter numbers of every module other than System, Meters and FXcontrol.
    enum AudioParameter : quint8 {
        InputSource = 0,
        InputTrim = 1,
        EqBypass = 2,
        EqBandBypass = 3,
        EqMode = 4,
        EqFrequency = 5,
        EqQ = 6,
        EqGain = 7,
        DelayTime = 8,
        DynGain = 9,
        DynRange = 10,
        DynMode = 11,
        DynAutoAttack = 12,
        DynAutoRelease = 13,
        DynThreshold = 14,
        DynKnee = 15,
        DynRatio = 16,
        DynAttack = 17,
        DynRelease = 18,
        DynHold = 19,
        DynLink = 20,
        DynKeySelect = 22,
        DynKeyListen = 23,
        DynMonitorMode = 24,
        TubeBias = 26,
        TubeDrive = 27,
        TubeOn = 28,
        TrimNoInterpolation = 29,
        DynAutoThreshold = 31,
        BussStructure = 32,
        FaderGain = 33,
        FaderMute = 34,
        PanCoefficient = 35,
        NodeGain = 36,
        NodeMode = 38,
        LimiterRelease = 53,
        TestFrequency = 54,
        TestPattern = 55,
        LimiterOver = 56,
        InputOver = 57,
        OutputTrim = 60,
        OutputMute = 61,
        Phantom = 131,
        InputSRC = 132,
        AnalogGain = 134,
        InputPad = 137,
        OutputPad = 144,
        OutputSampleRate = 147,
    };
    Q_ENUM(AudioParameter)

    // Parameter numbers of the FXcontrol module that the effect modules write. What a
    // number means depends on the effect loaded; these names are the reverbs'.
    enum FxParameter : quint8 {
        FxEffectType = 0,
        FxPreDelay = 15,
        FxDecay = 18,
        FxFilter = 20,
        FxSize = 27,
        FxModulationDepth = 38,
        FxEarlyReflections = 46,
        FxWetLevel = 49,
        FxDryLevel = 50,
        FxHighDamping = 55,
    };
    Q_ENUM(FxParameter)

    // Tap point of a bus send, the high byte of its node mode word.
    enum PrePostMode : qint32 {
        PostFade = 0,
        PreFade = 2,
        PreMute = 6,
    };
    Q_ENUM(PrePostMode)

    // The engine address and frame sequence packed in 64 bits, from the low bits up:
    // sequence 16, parameter 8, module 8, band (or bus, or audio port) 16, channel 16.
    // Converts to and from its integer form, which whole-header comparisons and map
    // keys use.
    class EngineHeader
    {
    public:
        constexpr EngineHeader(quint64 value = 0) : m_value(value) {}
        constexpr operator quint64() const { return m_value; }

        constexpr quint16 sequence() const { return quint16(m_value); }
        constexpr quint8 parameter() const { return quint8(m_value >> ParameterShift); }
        constexpr EngineModule module() const { return EngineModule(quint8(m_value >> ModuleShift)); }
        constexpr quint16 band() const { return quint16(m_value >> BandShift); }
        constexpr quint16 channel() const { return quint16(m_value >> ChannelShift); }

        void setSequence(quint16 sequence) { setField(0, 0xFFFF, sequence); }
        void setParameter(quint8 parameter) { setField(ParameterShift, 0xFF, parameter); }
        void setModule(EngineModule module) { setField(ModuleShift, 0xFF, module); }
        void setBand(quint16 band) { setField(BandShift, 0xFFFF, band); }
        void setChannel(quint16 channel) { setField(ChannelShift, 0xFFFF, channel); }

        static constexpr int ParameterShift = 16;
        static constexpr int ModuleShift = 24;
        static constexpr int BandShift = 32;
        static constexpr int ChannelShift = 48;

    private:
        void setField(int shift, quint64 mask, quint64 value)
        {
            m_value = (m_value & ~(mask << shift)) | ((value & mask) << shift);
        }

        quint64 m_value;
    };

    struct SequenceErrorInfo
    {
        bool isSequenceError = false;
        quint16 lastKnownSequence = 0;
        quint16 receivedSequence = 0;
    };

    // A header whose module byte is this or above makes a message invalid.
    static constexpr quint8 FirstInvalidModule = 22;

    // Frame layout: length byte (in 32-bit words, checksum excluded), status byte, two
    // sync bytes, the 8-byte header, the data padded to whole words, a 32-bit word sum.
    static constexpr int FrameHeaderSize = 12;
    static constexpr int FrameChecksumSize = 4;
    static constexpr int FrameWordSize = 4;
    static constexpr int FrameHeaderWords = FrameHeaderSize / FrameWordSize;
    static constexpr quint8 FrameSyncByte1 = 0xA5;
    static constexpr quint8 FrameSyncByte2 = 0xFF;
    // The length byte counts at most 255 words, three of them the frame header.
    static constexpr int MaximumFrameWords = 255;
    static constexpr int MaximumDataSize = (MaximumFrameWords - FrameHeaderWords) * FrameWordSize;

    EngineMessage();
    EngineMessage(EngineHeader header, int value, StatusCode status, bool canBeOverriden);
    EngineMessage(EngineHeader header, float value, StatusCode status, bool canBeOverriden);
    EngineMessage(quint16 channel, quint16 band, EngineModule module, quint8 parameter, bool canBeOverriden);
    // Parses one complete frame as the receive scanner cuts it out; reads only the bytes
    // present, so a short frame gives a message without header or with clipped data.
    explicit EngineMessage(const QByteArray& frame);
    // Developer entry: a typed header ("0xCCBBMMPP" or the two words headerString prints)
    // and value.
    EngineMessage(QString header, QString value, bool isFloat);

    static EngineHeader makeHeader(quint16 channel, quint16 band, EngineModule module, quint8 parameter);
    static bool isChannelModule(EngineModule module);

    bool isValid() const { return m_valid; }
    bool canBeOverriden() const { return m_canBeOverriden; }
    StatusCode statusCode() const { return m_statusCode; }
    EngineHeader header() const { return m_header; }
    const QByteArray& data() const { return m_data; }

    void setValue(int value);
    void setValue(float value);
    void setValue(EngineHeader value);
    void setValue(const QVariant& value);
    void setData(const QByteArray& bytes);

    void setStatusCode(StatusCode status);
    void setParameter(quint8 parameter);
    void setSequence(quint16 sequence);
    void setChannel(quint16 channel);
    void setBand(quint16 band);
    void setBus(quint16 bus);
    void setModule(EngineModule module);
    bool checkValid();

    quint16 dataWordCount() const;
    quint32 dataWord(int i) const;
    float dataFloat(int i) const;
    EngineHeader dataAsHeader() const;

    bool isStatusMessage() const;
    bool isSampleRateRequest() const;
    SequenceErrorInfo sequenceErrorInfo() const;
    bool hasErrorStatusCode() const;
    bool hasChannelAndModule(quint16 channel, EngineModule module) const;

    bool operator==(const EngineMessage& other) const;
    bool operator!=(const EngineMessage& other) const;

    // Frames: an empty array when the data does not fit one frame.
    static QByteArray toSerialData(quint64 header, quint16 sequence, StatusCode status, const QByteArray& data);
    QByteArray serialStream() const;
    QByteArray toSerialStream(quint16 sequence) const;
    // Adds the frame numbered `sequence` to the end of `stream`, with no block of its own;
    // adds nothing when the data does not fit one frame. Returns whether it added the frame.
    bool appendSerialStream(QByteArray& stream, quint16 sequence) const;

    static EngineHeader hexToHeader(QString text);

    static QString headerString(EngineHeader header);
    static QString engineModuleToString(quint8 module);
    static QString systemMessageToString(quint8 parameter);
    static QString metersMessageToString(quint8 parameter);
    static QString audioParameterToString(quint8 parameter);
    static QString statusCodeToString(StatusCode status);
    QString description() const;

private:
    static bool isValidHeader(EngineHeader header);

    bool m_valid = false;
    bool m_canBeOverriden = true;
    StatusCode m_statusCode = NoAckRequired;
    EngineHeader m_header;
    QByteArray m_data;
};

} // namespace EMS

Q_DECLARE_METATYPE(EMS::EngineMessage)
Q_DECLARE_METATYPE(EMS::EngineMessage::EngineHeader)
