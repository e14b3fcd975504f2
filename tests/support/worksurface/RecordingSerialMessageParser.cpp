/*
 * Catches both outcomes of the parser, accepted frames and rejected bytes, in one list of text
 * lines, so a test sees their order.
 */
#include "tests/support/worksurface/RecordingSerialMessageParser.h"

QString RecordingSerialMessageParser::hex(const QByteArray& bytes)
{
    // toHex gives lower-case digits, so 0xAA becomes "AA" only here.
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

void RecordingSerialMessageParser::handle(const Kestrune::Worksurface::SerialMessage& message)
{
    QByteArray payload;
    for (std::size_t i = 0; i < message.bytes(); ++i)
        payload.append(static_cast<char>(message.getByte(i)));
    QString call = QStringLiteral("handle %1 dev %2").arg(Kestrune::Worksurface::SerialMessage::NameFor(message.type()))
                       .arg(message.deviceId());
    // Without a payload the line ends at the device number, with no trailing space.
    if (!payload.isEmpty())
        call += " " + hex(payload);
    calls << call;
}

void RecordingSerialMessageParser::handleBadData(const QByteArray& data)
{
    calls << "bad " + hex(data);
}
