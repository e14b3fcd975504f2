/*
 * Turns the bytes an emulated slot sends into readable strings, so that tests can compare whole
 * frame lists. drainFrames empties the connection and parses it through FrameCollector;
 * pluggedCardCode builds on it to ask which card is in.
 */
#pragma once

#include "exo/ExoMessage.h"
#include "exo/ExoMessageParser.h"
#include "exo/IExoConnection.h"
#include "exo/IExoMessageHandler.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Frames as "type device data..." in decimal, e.g. "41 0 7 1".
class FrameCollector : public Quorvel::EXO::IExoMessageHandler
{
public:
    QStringList frames;
    void handleMessage(const Quorvel::EXO::ExoMessage& message) override
    {
        QStringList parts{QString::number(int(message.type())), QString::number(message.deviceId())};
        for (std::uint64_t i = 0; i < message.dataSize(); ++i)
            parts << QString::number(message.data()[i]);
        frames << parts.join(' ');
    }
    // Listed as a frame of its own, so broken bytes make a comparison fail.
    void handleInvalidData(const std::vector<std::uint8_t>&) override { frames << QStringLiteral("invalid"); }
};

// Everything waiting in the emulated slot for the card library, as frames.
inline QStringList drainFrames(Quorvel::EXO::IExoConnection& connection)
{
    // Gathered in full before parsing, so a frame split between two reads stays whole.
    std::vector<std::uint8_t> bytes;
    char block[2048];
    while (connection.readCount() > 0) {
        const unsigned long count = connection.read(block, sizeof block);
        // Prevents an endless loop if bytes are reported but none are delivered.
        if (count == 0)
            break;
        bytes.insert(bytes.end(), block, block + count);
    }
    FrameCollector collector;
    Quorvel::EXO::ExoMessageParser::parse(bytes, &collector);
    return collector.frames;
}

// The card code the emulated slot answers a card-status request with; -1 without a card.
inline int pluggedCardCode(Quorvel::EXO::IExoConnection& connection)
{
    // Discards older frames, so that an earlier answer is not mistaken for this one.
    drainFrames(connection);
    const Quorvel::EXO::ExoMessage request(Quorvel::EXO::ExoMessageType::CardStatus, 0, {});
    const std::string frame = request.serialize();
    connection.write(frame.data(), static_cast<unsigned long>(frame.size()));
    for (const QString& answer : drainFrames(connection)) {
        const QStringList parts = answer.split(' ');
        // The answer, type 38, carries the card code in its device field.
        if (parts.value(0) == QLatin1String("38"))
            return parts.value(1).toInt();
    }
    return -1;
}
