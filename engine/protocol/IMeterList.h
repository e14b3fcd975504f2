#pragma once

#include "engine/protocol/EngineMessage.h"

#include <QByteArray>
#include <QObject>

namespace EMS {

class ConsoleMessage;

// The engine's meter subscriptions: which engine taps stream their levels, each under a
// 32-bit meter id. The id of a console-side meter is the hash of the engine address text
// of the console message that names it, so readings find their meters without a table
// shared between the threads. Lives in the engine thread.
class IMeterList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMeterList() override = default;

public slots:
    // Subscribes the tap at the header under the key of the console message.
    virtual void addMeter(EMS::ConsoleMessage* message, EMS::EngineMessage::EngineHeader header) = 0;
    virtual void removeMeter(EMS::ConsoleMessage* message) = 0;
    virtual void addMeter(unsigned int meterId, EMS::EngineMessage::EngineHeader header) = 0;
    virtual void removeMeter(unsigned int meterId) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void receiveMeterData(const QByteArray& data) = 0;
    virtual void receiveMeterCount(unsigned long count) = 0;

signals:
    void sendMeterData(unsigned int meter_id_hash, unsigned char value, unsigned char peak);
    void resetMeter(unsigned int meter_id_hash);
    void resetMeters();
};

} // namespace EMS
