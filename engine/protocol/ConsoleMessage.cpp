/*
 * Holds the checks and conversions behind a console message. The two full constructors differ only
 * in whether a channel module or an audio port fills the shared module field, and both finish in
 * checkValid, which records its verdict in m_valid instead of refusing the message. The value
 * stays a QVariant until a reader asks for a float, int or bool, and the float and int readers
 * force it into the caller's limits at that point.
 */
#include "engine/protocol/ConsoleMessage.h"

#include <cmath>

namespace EMS {

namespace {

// Number of bands each channel module accepts in a channel message, by module. Bus sends
// take any band: there it is the bus number.
constexpr int AnyBand = 256;
// Indexed by ChannelModule value, so the rows must keep the enum's order. A count of 4 admits
// bands 0 to 3, and 256 admits every value the 8-bit band can hold. A row left out at the end
// would become 0 and reject all bands.
constexpr int ChannelModuleBandCounts[ConsoleMessage::ChannelModuleLimit] = {
    1,       // configuration
    2,       // input stage
    4,       // filters
    1,       // delay
    1,       // tube block
    4,       // equaliser
    4,       // dynamics
    3,       // inserts
    AnyBand, // bus sends
    1,       // pan
    1,       // fader
    1,       // output
};

} // namespace

ConsoleMessage::ConsoleMessage() = default;

ConsoleMessage::ConsoleMessage(MessageType type, unsigned short channel, ChannelModule module, unsigned char band,
                               Parameter parameter, const QVariant& value)
    : m_messageType(type)
    , m_channel(channel)
    , m_module(module)
    , m_band(band)
    , m_parameter(parameter)
    , m_value(value)
{
    checkValid();
}

// The signed channel is stored as its 16-bit pattern, so -1 reads back as 65535.
ConsoleMessage::ConsoleMessage(MessageType type, short channel, AudioPort port, unsigned char band,
                               Parameter parameter, const QVariant& value)
    : m_messageType(type)
    , m_channel(quint16(channel))
    , m_module(port)
    , m_band(band)
    , m_parameter(parameter)
    , m_value(value)
{
    checkValid();
}

void ConsoleMessage::checkValid()
{
    // This verdict is final for everything but channel messages, whose module and band are judged
    // below. Other types may therefore carry ports or larger band numbers.
    m_valid = m_messageType < MessageTypeLimit;
    if (m_messageType != ChannelMessage)
        return;
    // The module field is signed; a negative one must not index the band table.
    m_valid = m_module >= 0 && m_module < ChannelModuleLimit;
    // The table is read only once the module is known to be in range. The equaliser, with a count
    // of 4, accepts band 3 and rejects band 4.
    if (m_valid)
        m_valid = m_band < ChannelModuleBandCounts[m_module];
}

// Limits the value to min..max, and falls back to min when it cannot be converted. With limits 0
// and 1, a value of 1.5 gives 1 and unreadable text gives 0.
float ConsoleMessage::floatValue(float min, float max) const
{
    bool ok = false;
    const float value = m_value.toFloat(&ok);
    // NaN compares false with everything and would slip past both bounds.
    if (!ok || std::isnan(value) || value < min)
        return min;
    return value < max ? value : max;
}

// Follows floatValue's rule: with limits 0 and 10, 12 gives 10 and a value that does not convert
// gives 0.
int ConsoleMessage::intValue(int min, int max) const
{
    bool ok = false;
    const int value = m_value.toInt(&ok);
    if (!ok || value < min)
        return min;
    return value < max ? value : max;
}

// Goes through the integer conversion, so any non-zero number is true and text that is not a
// number, even "true", is false.
bool ConsoleMessage::boolValue() const
{
    return m_value.toInt() != 0;
}

QString ConsoleMessage::description() const
{
    // The value's text is inserted last, so a percent sequence inside it cannot be taken for a
    // placeholder by a later arg call.
    return QStringLiteral("%1.%2.%3.%4.%5 (%6) %7")
        .arg(int(m_messageType))
        .arg(uint(m_channel))
        .arg(m_module)
        .arg(uint(m_band))
        .arg(uint(m_parameter))
        .arg(QString::fromLatin1(m_value.typeName()))
        .arg(m_value.toString());
}

bool ConsoleMessage::isMeter() const
{
    // Tests the parameter alone, so the effect meters, which use 240, 241, 245 and 246, count as
    // well.
    return m_parameter >= FirstMeterParameter && m_parameter <= LastMeterParameter;
}

// Messages for a solo bus get a type of their own and so skip the module and band check in
// checkValid.
ConsoleMessage::MessageType ConsoleMessage::channelTypeToMessageType(Kestrune::Engine::ChannelType type)
{
    return type == Kestrune::Engine::ChannelType::SoloBus ? SoloChannelMessage : ChannelMessage;
}

// Names the reverb family only; any other type, NoEffect included, gives a null string.
QString ConsoleMessage::fxTypeName(FxType type)
{
    switch (type) {
    case LargeHall: return QStringLiteral("Large Hall");
    case WarmHall: return QStringLiteral("Warm Hall");
    case StageHall: return QStringLiteral("Stage Hall");
    case AmbientHall: return QStringLiteral("Ambient Hall");
    case Cathedral: return QStringLiteral("Cathedral");
    case WoodRoom: return QStringLiteral("Wood Room");
    case ClearRoom: return QStringLiteral("Clear Room");
    case PercussionRoom: return QStringLiteral("Percussion Room");
    case PracticeRoom: return QStringLiteral("Practice Room");
    case LiveRoom: return QStringLiteral("Live Room");
    case ShortPlate: return QStringLiteral("Short Plate");
    case MediumPlate: return QStringLiteral("Medium Plate");
    case DrumPlate: return QStringLiteral("Drum Plate");
    case PercussionPlate: return QStringLiteral("Percussion Plate");
    case VocalPlate: return QStringLiteral("Vocal Plate");
    case NonLinear: return QStringLiteral("Non-Linear");
    case NonLinearThick: return QStringLiteral("Non-Linear Thick");
    case NonLinearAmbience: return QStringLiteral("Non-Linear Ambience");
    case ReverseAmbience: return QStringLiteral("Reverse Ambience");
    case KickAmbience: return QStringLiteral("Kick Ambience");
    default: return QString();
    }
}

void ConsoleMessage::setMessageType(MessageType type)
{
    m_messageType = type;
}

void ConsoleMessage::setChannel(unsigned short channel)
{
    m_channel = channel;
}

void ConsoleMessage::setModule(ChannelModule module)
{
    m_module = module;
}

void ConsoleMessage::setAudioPort(AudioPort port)
{
    m_module = port;
}

void ConsoleMessage::setBand(unsigned char band)
{
    m_band = band;
}

void ConsoleMessage::setParameter(unsigned char parameter)
{
    m_parameter = parameter;
    // A default-constructed message is invalid until this check runs. Fields changed afterwards
    // keep the old verdict until checkValid is called again.
    checkValid();
}

void ConsoleMessage::setValue(const QVariant& value)
{
    m_value = value;
}

} // namespace EMS
