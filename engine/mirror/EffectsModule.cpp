/*
 * Drives one stereo effect in the engine. Setting a type sends the engine's number for it, then
 * streams the effect's stored records from a Qt resource and, for reverbs, a set of start values.
 * Later console messages are split by the stored type: source and dry/wet changes are handled
 * alike for each type, the rest goes to the reverb or the FPGA delay translation. These bound the
 * values and map console parameters to engine parameter and band, mostly sent for both legs.
 * Meters are subscribed in the constructor, and destruction removes them and clears the engine
 * type.
 */
#include "engine/mirror/EffectsModule.h"

#include "engine/protocol/IEngineMessageSender.h"

#include <QFile>
#include <QtDebug>

#include <mutex>

// Outside any namespace, as the resource initialiser requires.
static void initialiseEffectResources()
{
    // Resources linked from a static library are not registered by themselves; without this call
    // their paths may not be found.
    Q_INIT_RESOURCE(effects);
}

namespace EMS {

namespace {

constexpr int FirstReverb = 65;
constexpr int LastReverb = 99;
constexpr int FirstFpgaDelay = 100;
constexpr int ReverbEngineType = 66;
constexpr int SharcDelayEngineType = 10;
constexpr float MaximumFpgaDelay = 2.7f;

// Console parameter numbers that take on this meaning once the loaded effect is known to be a
// reverb. The FPGA delays have their own list, and number 21 occurs in both.
enum ReverbConsoleParameter : quint8 {
    HiPass = 21,
    Size = 27,
    ModulationRate = 37,
    ModulationDepth = 38,
    ModulationShape = 39,
    EarlyReflections = 46,
};

enum FpgaDelayConsoleParameter : quint8 {
    LoPass = 20,
    HiPassFilter = 21,
    Delay = 128,
    Feedback = 129,
};

// Start values of one reverb type. The early reflections are kept in decibels and converted when
// sent; the other values go out as they stand.
struct ReverbDefaults
{
    int type;
    float earlyReflectionsDb, preDelay, loPass, hiPass, hiDamping, decay;
};

// Looked up by type and not by position, so gaps are allowed: 75 to 79 have no row.
const ReverbDefaults ReverbDefaultTable[] = {
    { 65, -1.2f, 0.0f, 17785.0f, 62.4f, 12165.0f, 2.9f },
    { 66, 0.0f, 0.0f, 5440.0f, 64.7f, 15396.0f, 2.7f },
    { 67, -1.2f, 0.0f, 12849.0f, 32.0f, 12941.0f, 1.5f },
    { 68, 0.0f, 0.0254f, 11052.0f, 48.5f, 12820.0f, 1.75f },
    { 69, 0.0f, 0.07f, 7016.0f, 32.0f, 20000.0f, 5.0f },
    { 70, 0.0f, 0.0f, 13699.0f, 82.8f, 7041.0f, 0.662f },
    { 71, 0.0f, 0.0f, 12273.0f, 32.0f, 7452.0f, 1.534f },
    { 72, 0.0f, 0.02f, 4679.3f, 32.0f, 12537.0f, 0.718f },
    { 73, 0.0f, 0.02f, 6692.6f, 32.0f, 12537.0f, 1.039f },
    { 74, 0.0f, 0.0f, 9293.7f, 86.25f, 11082.0f, 1.0f },
    { 80, 0.0f, 0.01f, 6773.5f, 32.0f, 10050.0f, 0.692f },
    { 81, 0.0f, 0.03f, 7924.1f, 61.36f, 11884.0f, 1.022f },
    { 82, 0.0f, 0.0214f, 4724.7f, 32.0f, 17347.0f, 0.947f },
    { 83, 0.0f, 0.016f, 6243.1f, 92.43f, 14459.0f, 1.506f },
    { 84, 0.0f, 0.0f, 9645.7f, 61.36f, 20000.0f, 1.841f },
};

// The unnamed types between the halls and rooms and between the plates.
const ReverbDefaults UnnamedReverbDefaults = { 0, 0.0f, 0.0f, 17785.0f, 32.0f, 12165.0f, 2.9f };

} // namespace

EffectsModule::EffectsModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                             quint16 engineChannel, quint16 slotNumber, QObject* parent)
    : MeteredModule(std::move(sender), meterList, true, engineChannel, slotNumber, parent)
{
    static std::once_flag resourcesReady;
    // Runs once for the whole process, even if several effects are created at the same time from
    // different threads.
    std::call_once(resourcesReady, initialiseEffectResources);
    // During construction these calls reach this class's addMeter(), not an override in a derived
    // effect.
    addMeter(0, ConsoleMessage::LeftMeter);
    addMeter(0, ConsoleMessage::RightMeter);
}

EffectsModule::~EffectsModule()
{
    if (isStereo())
        removeMeter(0, ConsoleMessage::RightMeter);
    removeMeter(0, ConsoleMessage::LeftMeter);
    // Leave the engine slot empty.
    m_fxType = ConsoleMessage::NoEffect;
    sendEngineEffectType(ConsoleMessage::NoEffect);
}

// The words returned here become part of the resource name in resourcePath(), so a change of
// wording would stop the matching data from being found.
QString EffectsModule::effectGroupName(ConsoleMessage::FxType type)
{
    const int t = type;
    // Types above the reverb range are caught first, which leaves 65 to 99 for the reverb test
    // below.
    if (t > LastReverb || t == ConsoleMessage::Flanger || t == ConsoleMessage::StudioDelay)
        return QStringLiteral("Delay");
    if (t >= FirstReverb)
        return QStringLiteral("Reverb");
    if (t == ConsoleMessage::Enhancer)
        return QStringLiteral("Special");
    return QString();
}

QString EffectsModule::effectName(ConsoleMessage::FxType type)
{
    switch (type) {
    case ConsoleMessage::Enhancer: return QStringLiteral("Enhancer");
    case ConsoleMessage::Flanger: return QStringLiteral("Flanger");
    case ConsoleMessage::StudioDelay: return QStringLiteral("Studio Delay");
    case ConsoleMessage::TenTapDelay: return QStringLiteral("TenTap Delay");
    case ConsoleMessage::Chorus: return QStringLiteral("Chorus");
    case ConsoleMessage::Phaser: return QStringLiteral("Phaser");
    case ConsoleMessage::StereoDelay: return QStringLiteral("Stereo Delay");
    case ConsoleMessage::DiffuseDelay: return QStringLiteral("Diffuse Delay");
    case ConsoleMessage::StereoThicken: return QStringLiteral("Stereo Thicken");
    default: return ConsoleMessage::fxTypeName(type);
    }
}

// Several console types share one engine type: Flanger and Studio Delay both give 10, and types
// from 65 up to StereoThicken give 66. What sets them apart has to come from the static data and
// parameters sent afterwards. Unlisted types give 0.
int EffectsModule::engineEffectType(ConsoleMessage::FxType type)
{
    const int t = type;
    switch (t) {
    case ConsoleMessage::Enhancer:
    case ConsoleMessage::TenTapDelay:
    case ConsoleMessage::Chorus:
    case ConsoleMessage::Phaser: return t;
    case ConsoleMessage::Flanger:
    case ConsoleMessage::StudioDelay: return SharcDelayEngineType;
    default: break;
    }
    if (t >= FirstReverb && t <= ConsoleMessage::StereoThicken)
        return ReverbEngineType;
    return 0;
}

QString EffectsModule::resourcePath(ConsoleMessage::FxType type)
{
    // The group comes first, then a space and the name, as in ":/Delay Studio Delay".
    return QStringLiteral(":/") + effectGroupName(type) + QLatin1Char(' ') + effectName(type);
}

bool EffectsModule::isReverb() const
{
    return m_fxType >= FirstReverb && m_fxType <= LastReverb;
}

bool EffectsModule::isFpgaDelay() const
{
    return m_fxType >= FirstFpgaDelay;
}

void EffectsModule::setEffectType(ConsoleMessage::FxType type)
{
    // Stored first because loading the data and sending the start values both read m_fxType. The
    // start values go out last, after the static records.
    m_fxType = type;
    sendEngineEffectType(type);
    if (type < 1)
        return;
    loadStaticData();
    sendInitialParameters();
}

void EffectsModule::loadStaticData()
{
    const QString path = resourcePath(m_fxType);
    QFile file(path);
    // An effect without a resource is accepted silently. A resource that exists but cannot be
    // opened is logged, and in both cases the setup goes on.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "Cant load FX:" << path << "errorString:" << file.errorString();
        return;
    }
    while (!file.atEnd()) {
        const QByteArray record = file.read(RecordSize);
        // A failed read returns nothing without reaching the end, so this keeps the loop from
        // running forever.
        if (record.isEmpty())
            break;
        sendStaticParameter(record);
    }
    file.close();
}

void EffectsModule::sendStaticParameter(const QByteArray& record)
{
    // A short piece (the zero tail of the reverb resources) is no record.
    if (record.size() < RecordSize)
        return;
    // Layout of a record: parameter, module, band and flags in one byte each, then the value. The
    // module byte is read as signed, so 0 and values from 128 up are skipped.
    const auto module = qint8(record.at(1));
    if (module <= 0)
        return;
    const auto parameter = quint8(record.at(0));
    // The sign is carried over to 16 bits: a byte of 255 is read as -1 and becomes band 65535, not
    // 255.
    const auto band = quint16(qint16(qint8(record.at(2))));
    const auto flags = quint8(record.at(3));
    // The lowest flag bit chooses the leg. On channel 70, flags 2 go to 70 and flags 3 to 71.
    const quint16 channel = quint16(engineChannelNumber() + (flags & 1));
    EngineMessage message(channel, band, EngineMessage::EngineModule(module), parameter, true);
    message.setData(getDataValueForStaticData(EngineMessage::FxParameter(parameter), record));
    sendMessage(message);
}

QByteArray EffectsModule::getDataValueForStaticData(EngineMessage::FxParameter, const QByteArray& record)
{
    // The value starts after the four header bytes and is passed on in the byte order of the
    // resource.
    return record.mid(4);
}

void EffectsModule::sendEngineEffectType(ConsoleMessage::FxType type)
{
    sendStereoEffectMessage(EngineMessage::FxEffectType, 0, QVariant(engineEffectType(type)));
}

void EffectsModule::sendStereoEffectMessage(EngineMessage::FxParameter parameter, quint16 band, const QVariant& value)
{
    EngineMessage message = messageFor(band, EngineMessage::FXcontrol, parameter);
    message.setValue(value);
    sendEngineMessages(message, 2);
}

// Sends a single message, unlike sendStereoEffectMessage(), which asks for two.
void EffectsModule::sendEffectParameter(quint16 band, quint8 parameter, float value)
{
    EngineMessage message = messageFor(band, EngineMessage::FXcontrol, parameter);
    message.setValue(value);
    sendMessage(message);
}

void EffectsModule::processDryWetMix(float mix)
{
    // The two levels add up to 1, so a mix of 0.25 sends 0.25 wet and 0.75 dry. The caller keeps
    // the mix between 0 and 1.
    sendStereoEffectMessage(EngineMessage::FxWetLevel, 0, QVariant(mix));
    sendStereoEffectMessage(EngineMessage::FxDryLevel, 0, QVariant(1.0f - mix));
}

void EffectsModule::processModulationDepth(float depth)
{
    // The depth is held in three separate bands, which get the same value here.
    for (quint16 band : { 0, 16, 32 })
        sendStereoEffectMessage(EngineMessage::FxModulationDepth, band, QVariant(depth));
}

void EffectsModule::processInputRoute(int leg, EngineMessage::EngineHeader route)
{
    // The leg is added to the channel: 0 for left, 1 for right.
    EngineMessage message(quint16(engineChannelNumber() + leg), 0, EngineMessage::FXsend, EngineMessage::InputSource,
                          true);
    message.setValue(route);
    sendMessage(message);
}

void EffectsModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
        processInputRoute(0, route);
        return;
    case ConsoleMessage::FxRightSource:
        processInputRoute(1, route);
        return;
    case ConsoleMessage::FxDryWetMix:
        processDryWetMix(message.floatValue(0.0f, 1.0f));
        return;
    // The type is changed through setEffectType(), which the slot calls, so it is swallowed here
    // before the type-specific code sees it.
    case ConsoleMessage::FxEffectType:
        return;
    default:
        break;
    }
    // Types below 65 match neither test, so their remaining messages have no effect in this class.
    if (isFpgaDelay())
        processFpgaDelayMessage(message);
    else if (isReverb())
        processReverbMessage(message);
}

void EffectsModule::processReverbMessage(const ConsoleMessage& message)
{
    ConsoleMessage standard = message;
    switch (message.parameter()) {
    case HiPass:
        // The reverb's filter: band 0 low-pass, band 1 high-pass.
        standard.setBand(1);
        standard.setParameter(EngineMessage::FxFilter);
        break;
    case Size:
        // The wide limits let the value through, because the real range depends on the reverb type
        // and is applied in processReverbSize().
        processReverbSize(message.floatValue(-1e9f, 1e9f));
        return;
    case ModulationRate:
    case ModulationDepth:
    case ModulationShape:
        return;
    case EarlyReflections:
        standard.setValue(QVariant(dbToGain(message.floatValue(MinimumDb, 0.0f))));
        break;
    // Parameters not named above are handed on with their number, band and value as received.
    default:
        break;
    }
    processStandardMessage(standard, 2);
}

void EffectsModule::processReverbSize(float size)
{
    float low, high;
    EngineMessage::FxParameter parameter;
    // Range and engine parameter depend on the type. A size of 2.0 is sent as 1.5 to parameter
    // FxSize for NonLinear, but as 1.0 to parameter 16 for NonLinearThick. Types without a case
    // have no size and send nothing.
    switch (m_fxType) {
    case ConsoleMessage::NonLinear:
    case ConsoleMessage::NonLinearAmbience:
        low = 0.5f;
        high = 1.5f;
        parameter = EngineMessage::FxSize;
        break;
    case ConsoleMessage::NonLinearThick:
        low = 0.1f;
        high = 1.0f;
        parameter = EngineMessage::FxParameter(16);
        break;
    case ConsoleMessage::KickAmbience:
        low = 0.6f;
        high = 1.5f;
        parameter = EngineMessage::FxParameter(12);
        break;
    default:
        return;
    }
    sendStereoEffectMessage(parameter, 0, QVariant(qBound(low, size, high)));
}

void EffectsModule::processFpgaDelayMessage(const ConsoleMessage& message)
{
    // The stereo delay numbers its engine parameters differently from the other FPGA delays. A
    // low-pass of 5000 goes to parameter 2 there and to 20 elsewhere.
    const bool stereoDelay = m_fxType == ConsoleMessage::StereoDelay;
    int parameter;
    quint16 band = 0;
    float value;
    switch (message.parameter()) {
    case LoPass:
        value = message.floatValue(20.0f, 20000.0f);
        parameter = stereoDelay ? 2 : 20;
        break;
    case HiPassFilter:
        value = message.floatValue(20.0f, 10000.0f);
        parameter = stereoDelay ? 5 : 20;
        // Outside the stereo delay both filters share parameter 20, so band 1 marks the high-pass.
        // The stereo delay has separate parameters and stays on band 0.
        band = stereoDelay ? 0 : 1;
        break;
    case Delay:
        value = message.floatValue(0.0f, MaximumFpgaDelay);
        parameter = stereoDelay ? 1 : 15;
        break;
    case Feedback:
        value = message.floatValue(0.0f, 1.0f);
        parameter = stereoDelay ? 9 : 10;
        break;
    default:
        // Leaves before the send, since parameter and value have not been set on this path.
        return;
    }
    sendStereoEffectMessage(EngineMessage::FxParameter(parameter), band, QVariant(value));
}

void EffectsModule::sendInitialParameters()
{
    // Effects of other kinds start from their static data alone.
    if (isReverb())
        setReverbDefaults();
}

void EffectsModule::setReverbDefaults()
{
    const auto send = [this](int parameter, quint16 band, float value) {
        sendStereoEffectMessage(EngineMessage::FxParameter(parameter), band, QVariant(value));
    };

    // The values are searched in three steps: a table row for the type, then the shared row for
    // the unnamed ranges, then the special cases in the switch. Type 82 finds its own row, 77
    // takes the shared one.
    const ReverbDefaults* defaults = nullptr;
    for (const ReverbDefaults& row : ReverbDefaultTable) {
        if (row.type == m_fxType)
            defaults = &row;
    }
    const int t = m_fxType;
    if (!defaults && ((t >= 75 && t <= 79) || (t >= 85 && t <= 89)))
        defaults = &UnnamedReverbDefaults;

    if (defaults) {
        send(EngineMessage::FxEarlyReflections, 0, dbToGain(defaults->earlyReflectionsDb));
        send(EngineMessage::FxPreDelay, 0, defaults->preDelay);
        send(EngineMessage::FxFilter, 0, defaults->loPass);
        send(EngineMessage::FxFilter, 1, defaults->hiPass);
        send(EngineMessage::FxHighDamping, 0, defaults->hiDamping);
        send(EngineMessage::FxDecay, 0, defaults->decay);
    } else {
        switch (t) {
        case ConsoleMessage::NonLinear:
            send(EngineMessage::FxPreDelay, 0, 0.0f);
            send(EngineMessage::FxFilter, 0, 7812.5f);
            send(EngineMessage::FxFilter, 1, 50.94f);
            send(EngineMessage::FxSize, 0, 0.767f);
            break;
        case ConsoleMessage::NonLinearThick:
            send(EngineMessage::FxPreDelay, 0, 0.0f);
            send(EngineMessage::FxFilter, 0, 9645.7f);
            send(EngineMessage::FxFilter, 1, 32.0f);
            // Parameter 16 here, like 12 for KickAmbience below, is the one processReverbSize()
            // uses for the size of this type, so a console change replaces this start value.
            send(16, 0, 1.0f);
            break;
        case ConsoleMessage::NonLinearAmbience:
            send(EngineMessage::FxEarlyReflections, 0, dbToGain(-3.0f));
            send(EngineMessage::FxPreDelay, 0, 0.0f);
            send(EngineMessage::FxSize, 0, 0.673f);
            break;
        case ConsoleMessage::ReverseAmbience:
            send(EngineMessage::FxPreDelay, 0, 0.0f);
            send(EngineMessage::FxFilter, 0, 5010.0f);
            send(EngineMessage::FxFilter, 1, 107.68f);
            send(EngineMessage::FxDecay, 0, 0.23f);
            processModulationDepth(0.25f);
            break;
        case ConsoleMessage::KickAmbience:
            send(EngineMessage::FxPreDelay, 0, 0.01f);
            send(12, 0, 1.0f);
            break;
        default:
            break;
        }
    }
    // Sent for each reverb, even one without start values: fully wet, with the dry level at 0.
    processDryWetMix(1.0f);
}

void EffectsModule::addMeter(int, ConsoleMessage::Parameter parameter)
{
    // The band is ignored because an effect has one set of meters. The right meter sits on the
    // next channel; modulation and tempo are read on the left one at their own points.
    const quint16 c = engineChannelNumber();
    quint16 channel = c;
    quint8 point = MeterPoint;
    switch (parameter) {
    case ConsoleMessage::RightMeter: channel = quint16(c + 1); break;
    case ConsoleMessage::ModulationMeter: point = ModulationMeterPoint; break;
    case ConsoleMessage::TempoMeter: point = TempoMeterPoint; break;
    default: break;
    }
    subscribeMeter(ConsoleMessage(ConsoleMessage::EffectMessage, consoleChannelNumber(),
                                  ConsoleMessage::ConfigurationModule, 0, parameter, QVariant(0)),
                   EngineMessage::makeHeader(channel, 0, EngineMessage::FXsend, point));
}

void EffectsModule::removeMeter(int, ConsoleMessage::Parameter parameter)
{
    // The fields must match those used in addMeter(), where the slot number stands in for the
    // console channel.
    unsubscribeMeter(ConsoleMessage(ConsoleMessage::EffectMessage, consoleChannelNumber(),
                                    ConsoleMessage::ConfigurationModule, 0, parameter, QVariant(0)));
}

} // namespace EMS
