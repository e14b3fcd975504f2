#pragma once

#include "engine/mirror/IMeterStore.h"

#include <QObject>
#include <QtGlobal>

#include <memory>

namespace EMS {
class IMeterList;
}

namespace Kestrune {
namespace Engine {

class IEngineMeterFilter;

// Puts a meter filter between the meter list and the rest of the program: readings and
// resets go to the filter, and the filter's meter requests, from whatever thread, reach
// the meter list later in this object's thread, in the order they were made.
class EngineMeterFilterWrapper : public QObject, public IMeterStore
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::Engine::IMeterStore)

public:
    EngineMeterFilterWrapper(std::shared_ptr<IEngineMeterFilter> filter, EMS::IMeterList* meterList);
    ~EngineMeterFilterWrapper() override;

    void addMeter(quint32 meterId, quint64 engineId) override;
    void removeMeter(quint32 meterId) override;

signals:
    void notifyAddMeter(quint32 meter_id, quint64 meter_engine_id);
    void notifyRemoveMeter(quint32 meter_id);

public slots:
    void receiveMeterData(unsigned int meter_id_hash, unsigned char value, unsigned char peak);
    void receiveResetMeter(unsigned int meter_id_hash);
    void receiveResetAllMeters();
    void onNotifyAddMeter(quint32 meter_id, quint64 meter_engine_id);
    void onNotifyRemoveMeter(quint32 meter_id);

private:
    std::shared_ptr<IEngineMeterFilter> m_filter;
    EMS::IMeterList* m_meterList;
};

} // namespace Engine
} // namespace Kestrune
