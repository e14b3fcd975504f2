/*
 * Keeps an engine message as a 64-bit header, a status code and payload bytes, and converts it to
 * and from binary frames and text. Payloads are stored little-endian from the start, so framing
 * copies them unchanged and dataWord and dataFloat decode them on reading. Outgoing frames come
 * either from toSerialData as separate arrays or from appendSerialStream inside a caller's buffer,
 * and both rely on writeFrame for padding and checksum. Validity depends on the header alone and
 * is refreshed by the filling constructors and setModule, not by the other setters.
 */
#include "engine/protocol/EngineMessage.h"

#include <QDebug>
#include <QMetaEnum>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace EMS {

namespace {

constexpr int FloatPrecision = 6;
constexpr int HexWordDigits = 8;

// Reads "0x..." as hexadecimal, a leading 0 as octal, anything else as decimal.
bool readCWord(const QString& text, quint32& word)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 0);
    // The caller's word stays untouched on failure, which is how readCWordOrZero comes to return
    // 0.
    if (ok)
        word = value;
    return ok;
}

quint32 readCWordOrZero(const QString& text)
{
    quint32 word = 0;
    readCWord(text, word);
    return word;
}

QByteArray encodeInt(qint32 value)
{
    QByteArray bytes(sizeof(value), Qt::Uninitialized);
    // Fixes the byte order whatever the host uses: 1 becomes 01 00 00 00.
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

QByteArray encodeFloat(float value)
{
    quint32 bits;
    static_assert(sizeof(bits) == sizeof(value), "float must be 32 bits");
    // Copies the bit pattern without converting the number or breaking aliasing rules. 1.0 has the
    // bits 0x3F800000 and is stored as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof(bits));
    QByteArray bytes(sizeof(bits), Qt::Uninitialized);
    qToLittleEndian<quint32>(bits, bytes.data());
    return bytes;
}

float wordToFloat(quint32 word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

QString enumKey(const QMetaEnum& metaEnum, int value)
{
    // The key is null for a number without an enumerator, and the caller then gets a null string.
    const char* key = metaEnum.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

QString hexWord(quint32 word)
{
    // Pads to eight digits, so 255 prints as 000000ff.
    return QStringLiteral("%1").arg(word, HexWordDigits, 16, QLatin1Char('0'));
}

} // namespace

EngineMessage::EngineMessage()
    : m_data(FrameWordSize, '\0')
{
}

EngineMessage::EngineMessage(EngineHeader header, int value, StatusCode status, bool canBeOverriden)
    : m_canBeOverriden(canBeOverriden)
    , m_statusCode(status)
    , m_header(header)
    , m_data(encodeInt(value))
{
    checkValid();
}

EngineMessage::EngineMessage(EngineHeader header, float value, StatusCode status, bool canBeOverriden)
    : m_canBeOverriden(canBeOverriden)
    , m_statusCode(status)
    , m_header(header)
    , m_data(encodeFloat(value))
{
    checkValid();
}

// Sets the address only; status and payload keep their defaults until a setter fills them.
EngineMessage::EngineMessage(quint16 channel, quint16 band, EngineModule module, quint8 parameter,
                             bool canBeOverriden)
    : m_canBeOverriden(canBeOverriden)
    , m_header(makeHeader(channel, band, module, parameter))
{
    checkValid();
}

EngineMessage::EngineMessage(const QByteArray& frame)
{
    const auto* bytes = reinterpret_cast<const uchar*>(frame.constData());
    const int size = frame.size();
    // The status sits in the second byte, so it is read even from a frame too short to hold a
    // header.
    if (size > 1)
        m_statusCode = StatusCode(bytes[1]);
    if (size >= FrameHeaderSize) {
        m_header = qFromLittleEndian<quint64>(bytes + FrameWordSize);
        // The scanner hands over whole frames; anything shorter than the length byte
        // promises is clipped rather than read past its end.
        const int words = bytes[0];
        // The length byte leaves out the checksum, so the smaller size also keeps the checksum of
        // a whole frame out of the payload. A length below the header's own words gives a negative
        // size, and the payload then stays at its default.
        const int dataSize = qMin((words - FrameHeaderWords) * FrameWordSize, size - FrameHeaderSize);
        if (dataSize > 0)
            m_data = frame.mid(FrameHeaderSize, dataSize);
    }
    checkValid();
}

// Builds a message from typed text, with the value either in its own argument or behind the
// header. "0x05020310 1.5" gives channel 5, band 2, module 3, parameter 16 and the float 1.5. A
// header word that cannot be read ends the parsing before any header is stored or checked.
EngineMessage::EngineMessage(QString header, QString value, bool isFloat)
{
    const QStringList parts = header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool severalParts = parts.size() >= 2;

    quint32 first = 0;
    if (!readCWord(severalParts ? parts.at(0) : header, first))
        return;

    QString valueText = value;
    bool asFloat = isFloat;
    // The low 16 bits of a header hold the sequence number, so a first word with zeros there is
    // taken as the long form. A single part has no second word to join and is read as the short
    // form whatever its bits.
    if ((first & 0xFFFF) != 0 || !severalParts) {
        // Short form 0xCCBBMMPP: one byte each for channel, band, module and parameter.
        m_header = makeHeader(quint8(first >> 24), quint8(first >> 16), EngineModule(quint8(first >> 8)),
                              quint8(first));
        if (severalParts) {
            valueText = parts.at(1);
            // A decimal point makes the value a float even when the caller did not ask for one;
            // "2" without a point stays an integer.
            asFloat = isFloat || valueText.contains(QLatin1Char('.'));
        }
    } else {
        // Long form: the two words as headerString prints them, low word first.
        quint32 second = 0;
        if (!readCWord(parts.at(1), second))
            return;
        m_header = (quint64(second) << 32) | first;
        // With only two parts the value argument still applies; a third part replaces it.
        if (parts.size() == 3) {
            valueText = parts.at(2);
            asFloat = isFloat || valueText.contains(QLatin1Char('.'));
        } else if (parts.size() > 3) {
            QByteArray words;
            words.reserve((parts.size() - 2) * FrameWordSize);
            // Each further part becomes one raw word, and the float flag plays no role. Unreadable
            // parts turn into 0, which keeps the words after them in position.
            for (int i = 2; i < parts.size(); ++i)
                words += encodeInt(qint32(readCWordOrZero(parts.at(i))));
            m_data = words;
            checkValid();
            return;
        }
    }

    // Text that is not a number leaves the payload at its default, and the message can still come
    // out valid because only the header is checked.
    bool ok = false;
    if (asFloat) {
        const float number = valueText.toFloat(&ok);
        if (ok)
            m_data = encodeFloat(number);
    } else {
        // Base 0 accepts C notation, so "0x10" is stored as 16.
        const int number = valueText.toInt(&ok, 0);
        if (ok)
            m_data = encodeInt(number);
    }
    checkValid();
}

EngineMessage::EngineHeader EngineMessage::makeHeader(quint16 channel, quint16 band, EngineModule module,
                                                      quint8 parameter)
{
    // Each field is widened to 64 bits before shifting, since a shift in a narrower type could
    // lose the upper fields.
    return (quint64(channel) << EngineHeader::ChannelShift) | (quint64(band) << EngineHeader::BandShift)
           | (quint64(module) << EngineHeader::ModuleShift) | (quint64(parameter) << EngineHeader::ParameterShift);
}

bool EngineMessage::isChannelModule(EngineModule module)
{
    switch (module) {
    case Input:
    case EQ:
    case Dynamics:
    case Bussing:
    case Fader:
        return true;
    default:
        return false;
    }
}

void EngineMessage::setValue(int value)
{
    // Replaces the payload as a whole, so a longer one shrinks to a single word.
    m_data = encodeInt(value);
}

void EngineMessage::setValue(float value)
{
    m_data = encodeFloat(value);
}

// Stores the header as two payload words, low word first, the layout dataAsHeader reads back.
void EngineMessage::setValue(EngineHeader value)
{
    QByteArray bytes(sizeof(quint64), Qt::Uninitialized);
    qToLittleEndian<quint64>(value, bytes.data());
    m_data = bytes;
}

void EngineMessage::setValue(const QVariant& value)
{
    // Only a QVariant that holds a float is sent as one. A double takes the integer path and loses
    // its fraction, so callers must wrap a float to keep it.
    if (value.userType() == QMetaType::Float)
        m_data = encodeFloat(value.toFloat());
    else
        m_data = encodeInt(value.toInt());
}

void EngineMessage::setData(const QByteArray& bytes)
{
    // Taken as it is, whatever its length: the size limit is applied when framing, and writeFrame
    // pads an incomplete last word.
    m_data = bytes;
}

void EngineMessage::setStatusCode(StatusCode status)
{
    m_statusCode = status;
}

void EngineMessage::setParameter(quint8 parameter)
{
    m_header.setParameter(parameter);
}

void EngineMessage::setSequence(quint16 sequence)
{
    m_header.setSequence(sequence);
}

void EngineMessage::setChannel(quint16 channel)
{
    m_header.setChannel(channel);
}

void EngineMessage::setBand(quint16 band)
{
    m_header.setBand(band);
}

void EngineMessage::setBus(quint16 bus)
{
    // A bus number shares the band field, so setting one overwrites the other.
    m_header.setBand(bus);
}

void EngineMessage::setModule(EngineModule module)
{
    m_header.setModule(module);
    // The module takes part in the validity test, so the verdict has to be renewed.
    checkValid();
}

bool EngineMessage::checkValid()
{
    m_valid = isValidHeader(m_header);
    return m_valid;
}

bool EngineMessage::isValidHeader(EngineHeader header)
{
    // Only the module is range-checked; channel, band and parameter may hold any value as long as
    // the header is not all zero.
    return quint64(header) != 0 && header.module() < FirstInvalidModule;
}

quint16 EngineMessage::dataWordCount() const
{
    // Bytes short of a full word at the end are not counted, so the word accessors do not reach
    // them, although a frame still carries them.
    return quint16(m_data.size() / FrameWordSize);
}

quint32 EngineMessage::dataWord(int i) const
{
    // An index outside the payload reads as 0, which lets sequenceErrorInfo and dataAsHeader read
    // without testing the size first.
    if (i < 0 || i >= dataWordCount())
        return 0;
    return qFromLittleEndian<quint32>(m_data.constData() + i * FrameWordSize);
}

float EngineMessage::dataFloat(int i) const
{
    if (i < 0 || i >= dataWordCount())
        return 0.0f;
    return wordToFloat(dataWord(i));
}

EngineMessage::EngineHeader EngineMessage::dataAsHeader() const
{
    return quint64(dataWord(0)) | (quint64(dataWord(1)) << 32);
}

bool EngineMessage::isStatusMessage() const
{
    const quint8 parameter = m_header.parameter();
    // The module is not looked at, so these parameter numbers count in any module.
    return parameter == KeepAlive || parameter == StatusBlock;
}

bool EngineMessage::isSampleRateRequest() const
{
    // All three must match: the same parameter with another status is not a request.
    return m_header.module() == System && m_header.parameter() == SampleRate && m_statusCode == Request;
}

EngineMessage::SequenceErrorInfo EngineMessage::sequenceErrorInfo() const
{
    SequenceErrorInfo info;
    if (m_header.module() != System || m_header.parameter() != SequenceError)
        return info;
    // Both numbers share one word, with the last known one in the low half. 0x00070005 gives last
    // known 5 and received 7.
    const quint32 word = dataWord(0);
    info.isSequenceError = true;
    info.lastKnownSequence = quint16(word);
    info.receivedSequence = quint16(word >> 16);
    return info;
}

bool EngineMessage::hasErrorStatusCode() const
{
    // The range test depends on the order of the status codes: a code placed between its two ends
    // counts as an error.
    return (m_statusCode >= CheckSumError && m_statusCode <= FlashProgramFailure) || m_statusCode == FlashDataError
           || m_statusCode == FlashFileChecksumError;
}

bool EngineMessage::hasChannelAndModule(quint16 channel, EngineModule module) const
{
    return m_header.channel() == channel && m_header.module() == module;
}

bool EngineMessage::operator==(const EngineMessage& other) const
{
    if (this == &other)
        return true;
    // An invalid message equals nothing but itself, not even its own copy.
    if (!m_valid)
        return false;
    // The whole header is compared, sequence number included, while the overriding flag is left
    // out.
    return m_statusCode == other.m_statusCode && quint64(m_header) == quint64(other.m_header)
           && m_data == other.m_data;
}

bool EngineMessage::operator!=(const EngineMessage& other) const
{
    return !(*this == other);
}

namespace {

int frameWords(int dataSize)
{
    // Rounds up to whole words, so one byte beyond a full word costs another word. The checksum is
    // not included, and callers add its size themselves.
    return EngineMessage::FrameHeaderWords
           + (dataSize + EngineMessage::FrameWordSize - 1) / EngineMessage::FrameWordSize;
}

// Writes the frame into `out`, which holds frameWords() words and the checksum.
void writeFrame(uchar* out, quint64 header, quint16 sequence, EngineMessage::StatusCode status,
                const QByteArray& data)
{
    const int dataSize = data.size();
    const int words = frameWords(dataSize);
    const int paddedSize = (words - EngineMessage::FrameHeaderWords) * EngineMessage::FrameWordSize;
    // Counts header and data words without the checksum. It is a single byte, so callers must have
    // tested the payload against MaximumDataSize.
    out[0] = uchar(words);
    out[1] = uchar(status);
    out[2] = EngineMessage::FrameSyncByte1;
    out[3] = EngineMessage::FrameSyncByte2;
    // The given sequence replaces the low 16 bits of the header, so a sequence already stored
    // there does not leak into the frame.
    qToLittleEndian<quint64>((header & ~quint64(0xFFFF)) | sequence, out + EngineMessage::FrameWordSize);
    if (dataSize > 0)
        std::memcpy(out + EngineMessage::FrameHeaderSize, data.constData(), size_t(dataSize));
    // The buffer may arrive uninitialised, and the checksum covers the padding, so these bytes
    // must be set before the sum is taken.
    std::memset(out + EngineMessage::FrameHeaderSize + dataSize, 0, size_t(paddedSize - dataSize));

    // A plain sum of all words written so far, wrapping at 32 bits, stored in the word behind
    // them.
    quint32 checksum = 0;
    for (int i = 0; i < words; ++i)
        checksum += qFromLittleEndian<quint32>(out + i * EngineMessage::FrameWordSize);
    qToLittleEndian<quint32>(checksum, out + words * EngineMessage::FrameWordSize);
}

} // namespace

// Returns an empty array instead of a frame when the payload is too long.
QByteArray EngineMessage::toSerialData(quint64 header, quint16 sequence, StatusCode status, const QByteArray& data)
{
    const int dataSize = data.size();
    if (dataSize > MaximumDataSize) {
        // The length byte cannot count this many words; a wrong length would throw the
        // engine's frame scanner off for every frame behind it.
        qWarning().noquote() << QStringLiteral("EngineMessage: %1 data bytes do not fit one frame (at most %2); "
                                               "not sent: %3")
                                    .arg(dataSize)
                                    .arg(MaximumDataSize)
                                    .arg(headerString(header).trimmed());
        return QByteArray();
    }

    QByteArray frame(frameWords(dataSize) * FrameWordSize + FrameChecksumSize, Qt::Uninitialized);
    writeFrame(reinterpret_cast<uchar*>(frame.data()), header, sequence, status, data);
    return frame;
}

bool EngineMessage::appendSerialStream(QByteArray& stream, quint16 sequence) const
{
    // Refuses before the stream is resized, so the frames already in it stay as they were.
    if (m_data.size() > MaximumDataSize)
        return false;
    const int start = stream.size();
    stream.resize(start + frameWords(m_data.size()) * FrameWordSize + FrameChecksumSize);
    // The data pointer is fetched after the resize, which may have moved the block; the saved
    // start finds the new frame's place in it.
    writeFrame(reinterpret_cast<uchar*>(stream.data()) + start, m_header, sequence, m_statusCode, m_data);
    return true;
}

QByteArray EngineMessage::serialStream() const
{
    // Uses the sequence stored in the header, where toSerialStream takes one from the caller and
    // leaves the message unchanged.
    return toSerialData(m_header, m_header.sequence(), m_statusCode, m_data);
}

QByteArray EngineMessage::toSerialStream(quint16 sequence) const
{
    return toSerialData(m_header, sequence, m_statusCode, m_data);
}

EngineMessage::EngineHeader EngineMessage::hexToHeader(QString text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Fewer than two words give header 0; parts after the second are ignored.
    if (parts.size() < 2)
        return 0;
    return (quint64(readCWordOrZero(parts.at(1))) << 32) | readCWordOrZero(parts.at(0));
}

QString EngineMessage::headerString(EngineHeader header)
{
    // Prints the low word first and ends in a space, so description can add the data words
    // directly behind it.
    return QStringLiteral("%1 %2 ").arg(hexWord(quint32(header)), hexWord(quint32(quint64(header) >> 32)));
}

QString EngineMessage::engineModuleToString(quint8 module)
{
    return enumKey(QMetaEnum::fromType<EngineModule>(), module);
}

QString EngineMessage::systemMessageToString(quint8 parameter)
{
    return enumKey(QMetaEnum::fromType<SystemParameter>(), parameter);
}

QString EngineMessage::metersMessageToString(quint8 parameter)
{
    return enumKey(QMetaEnum::fromType<MeterParameter>(), parameter);
}

QString EngineMessage::audioParameterToString(quint8 parameter)
{
    return enumKey(QMetaEnum::fromType<AudioParameter>(), parameter);
}

QString EngineMessage::statusCodeToString(StatusCode status)
{
    return enumKey(QMetaEnum::fromType<StatusCode>(), status);
}

QString EngineMessage::description() const
{
    QString text = headerString(m_header);
    const int words = dataWordCount();
    for (int i = 0; i < words; ++i)
        text += hexWord(dataWord(i)) + QLatin1Char(' ');
    // The payload does not record its type, so a single word is shown as a float as well. An
    // integer 1 therefore appears as 00000001 and again as about 1.4e-45.
    if (m_data.size() == FrameWordSize)
        text += QLatin1Char('(') + QString::number(dataFloat(0), 'g', FloatPrecision) + QLatin1Char(')');
    text += QLatin1String(" // ");

    const EngineModule module = m_header.module();
    // The module decides which enum the parameter is looked up in; numbers without a name leave a
    // blank.
    switch (module) {
    case System:
        text += engineModuleToString(module) + QLatin1Char(' ') + systemMessageToString(m_header.parameter());
        break;
    case Meters:
        text += engineModuleToString(module) + QLatin1Char(' ') + metersMessageToString(m_header.parameter());
        break;
    case FXcontrol:
        text += QStringLiteral("fx channel %1 ").arg(m_header.channel()) + engineModuleToString(module);
        break;
    default:
        text += QStringLiteral("channel %1 %2 [%3] %4")
                    .arg(QString::number(m_header.channel()), engineModuleToString(module),
                         QString::number(m_header.band()), audioParameterToString(m_header.parameter()));
        break;
    }

    // Only error codes are spelled out, so other statuses leave no trace in the text.
    if (hasErrorStatusCode())
        text += QLatin1String(" ** ") + statusCodeToString(m_statusCode);
    return text;
}

} // namespace EMS
