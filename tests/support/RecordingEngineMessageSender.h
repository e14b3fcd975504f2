/*
 * Takes engine messages in place of a real link and keeps each one twice: whole, and as a flat
 * record of its address, data and override flag. Both lists grow together, so the same index means
 * the same message in each. Tests pick out records by address and decode the data bytes as the
 * type they expect. Requests to clear pending messages are noted separately and remove nothing
 * from the recorded messages.
 */
#pragma once

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineMessageSender.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

#include <cstring>

// An engine message sender that keeps every message handed to it, in order, with the
// fields tests compare, and every request to clear pending messages.
class RecordingEngineMessageSender : public Kestrune::Engine::IEngineMessageSender
{
public:
    struct Sent
    {
        quint16 channel;
        quint16 band;
        quint8 module;
        quint8 parameter;
        QByteArray data;
        bool overridable;

        // Reads the first four bytes in the host's byte order; shorter data gives 0, which looks
        // the same as a real zero, so check the data size where that matters.
        int intValue() const
        {
            qint32 value = 0;
            // The bytes are copied because a byte array's buffer need not be aligned for a qint32.
            if (data.size() >= 4)
                std::memcpy(&value, data.constData(), sizeof value);
            return value;
        }
        float floatValue() const
        {
            float value = 0.0f;
            if (data.size() >= 4)
                std::memcpy(&value, data.constData(), sizeof value);
            return value;
        }
        // Needs eight bytes, so a four-byte int or float payload reads as 0 here.
        quint64 headerValue() const
        {
            quint64 value = 0;
            if (data.size() >= 8)
                std::memcpy(&value, data.constData(), sizeof value);
            return value;
        }
        // All four parts must match; there is no wildcard for channel or band.
        bool hasAddress(quint16 c, quint16 b, quint8 m, quint8 p) const
        {
            return channel == c && band == b && module == m && parameter == p;
        }
    };

    QList<EMS::EngineMessage> messages;
    QList<Sent> sent;
    QList<QPair<quint16, EMS::EngineMessage::EngineModule>> cleared;

    void sendMessage(const EMS::EngineMessage& message) override
    {
        messages << message;
        // The header is taken apart once here, so that records can be compared field by field.
        const EMS::EngineMessage::EngineHeader header = message.header();
        sent << Sent{ header.channel(), header.band(), quint8(header.module()), header.parameter(), message.data(),
                      message.canBeOverriden() };
    }

    void clearAllPendingMessages(quint16 channel, EMS::EngineMessage::EngineModule module) override
    {
        cleared << qMakePair(channel, module);
    }

    // The messages sent to one engine address, oldest first.
    QList<Sent> to(quint16 channel, quint16 band, quint8 module, quint8 parameter) const
    {
        QList<Sent> found;
        for (const Sent& message : sent) {
            if (message.hasAddress(channel, band, module, parameter))
                found << message;
        }
        return found;
    }

    // Empties all three lists together, which keeps messages and sent in step by index.
    void clear()
    {
        messages.clear();
        sent.clear();
        cleared.clear();
    }
};
