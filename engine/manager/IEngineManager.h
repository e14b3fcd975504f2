#pragma once

#include "core/io/SyncSourceOption.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/MeterMessageType.h"

#include <QDate>
#include <QObject>
#include <QtGlobal>

namespace EMS {

// The engine side as the core's engine facade sees it: console messages and meter
// settings in, meter data, code dates and sample rates out. Lives in the engine thread.
class IEngineManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IEngineManager() override = default;

signals:
    void meterDataAvailable(quint32 meterHashId, quint8 value, quint8 peak);
    void resetMeter(quint32 meter_hash_id);
    void resetAllMeters();
    void codeDatesAvailable(QDate sharcDate, QDate fpgaDate);
    void sampleRateChanged(EMS::ConsoleMessage::AudioPort audioPort, float sampleRate);

public slots:
    virtual void processConsoleMessage(const EMS::ConsoleMessage& message) = 0;
    virtual void processMeterMessage(EMS::MeterMessageType type, float value) = 0;
    virtual void closeEngineComms() = 0;
    virtual void startEngineMessaging() = 0;
    virtual void stopEngineMessaging() = 0;
    virtual void resetEngine() = 0;
    virtual void setSyncSource(Kestrune::SyncSourceOption source) = 0;
};

} // namespace EMS
