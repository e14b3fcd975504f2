#pragma once

#include "core/console/RazidUsbLogWriteResult.h"

#include <QObject>
#include <QString>

namespace Kestrune::Core {

// Process-wide source of the notifications that core services without a link to the
// interface raise for the user. Emitters call the signals from any thread; nothing
// is kept for receivers that connect later.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter* instance();

signals:
    void notifyTivaUpdateStarted(quint8 slot_number);
    void notifyTivaUpdateFinished(quint8 slot_number, bool was_success);
    // A firmware file the user chose cannot be written to the card: the update failed before
    // it began, for the reason given.
    void notifyTivaUpdateRefused(quint8 slot_number, const QString& file, const QString& reason);
    void notifyFpgaUpdateStarted(quint8 slot_number);
    void notifyFpgaUpdateFinished(quint8 slot_number, bool was_success);
    void notifyFpgaUpdateRefused(quint8 slot_number, const QString& file, const QString& reason);
    void notifyRackUpdateRequired(quint8 slot_number, quint32 current_version, quint32 target_version);
    void notifyRackUpdateStarted(quint8 slot_number);
    void notifyRackUpdateFinished(quint8 slot_number, bool was_success);
    void notifyRazidUsbLogWriteResult(quint8 slot_number, Kestrune::Core::RazidUsbLogWriteResult result);
    void notifySampleRateFluctuation(float sample_rate);
    void notifyMaxPresetCountReachedBulk(quint16 max_count, quint16 uncreated);
    void notifyMaxPresetCountReached(quint16 max_count);

private:
    NotificationCenter();
};

} // namespace Kestrune::Core
