/*
 * Forwards the meter list's three signals to the filter, and turns addMeter and removeMeter into
 * signals that this object sends to itself over queued connections. A request therefore reaches
 * the meter list only once the event loop of this object's thread runs. Either the filter or the
 * list may be null; calls for the null one are dropped.
 */
#include "engine/mirror/EngineMeterFilterWrapper.h"

#include "engine/mirror/IEngineMeterFilter.h"
#include "engine/protocol/IMeterList.h"

namespace Kestrune {
namespace Engine {

EngineMeterFilterWrapper::EngineMeterFilterWrapper(std::shared_ptr<IEngineMeterFilter> filter,
                                                   EMS::IMeterList* meterList)
    : m_filter(std::move(filter))
    , m_meterList(meterList)
{
    // These connections use Qt's default type: the slot runs at once if the list emits in this
    // object's thread, and is queued otherwise.
    if (m_meterList) {
        connect(m_meterList, &EMS::IMeterList::sendMeterData, this, &EngineMeterFilterWrapper::receiveMeterData);
        connect(m_meterList, &EMS::IMeterList::resetMeter, this, &EngineMeterFilterWrapper::receiveResetMeter);
        connect(m_meterList, &EMS::IMeterList::resetMeters, this, &EngineMeterFilterWrapper::receiveResetAllMeters);
    }
    // Store requests may come from any thread; the meter list is touched only in ours.
    connect(this, &EngineMeterFilterWrapper::notifyAddMeter, this, &EngineMeterFilterWrapper::onNotifyAddMeter,
            Qt::QueuedConnection);
    // Queued even for a caller in this thread, so removeMeter returns before the list has changed.
    // Removal must stay queued like addition, or it could overtake an earlier add.
    connect(this, &EngineMeterFilterWrapper::notifyRemoveMeter, this, &EngineMeterFilterWrapper::onNotifyRemoveMeter,
            Qt::QueuedConnection);
}

EngineMeterFilterWrapper::~EngineMeterFilterWrapper() = default;

void EngineMeterFilterWrapper::addMeter(quint32 meterId, quint64 engineId)
{
    emit notifyAddMeter(meterId, engineId);
}

void EngineMeterFilterWrapper::removeMeter(quint32 meterId)
{
    emit notifyRemoveMeter(meterId);
}

void EngineMeterFilterWrapper::receiveMeterData(unsigned int meter_id_hash, unsigned char value, unsigned char peak)
{
    if (m_filter)
        m_filter->receiveMeterData(meter_id_hash, value, peak);
}

void EngineMeterFilterWrapper::receiveResetMeter(unsigned int meter_id_hash)
{
    if (m_filter)
        m_filter->receiveResetMeter(meter_id_hash);
}

void EngineMeterFilterWrapper::receiveResetAllMeters()
{
    if (m_filter)
        m_filter->receiveResetAllMeters();
}

void EngineMeterFilterWrapper::onNotifyAddMeter(quint32 meter_id, quint64 meter_engine_id)
{
    // The 64-bit id is the raw value from which the engine header is rebuilt.
    if (m_meterList)
        m_meterList->addMeter(static_cast<unsigned int>(meter_id), EMS::EngineMessage::EngineHeader(meter_engine_id));
}

void EngineMeterFilterWrapper::onNotifyRemoveMeter(quint32 meter_id)
{
    if (m_meterList)
        m_meterList->removeMeter(static_cast<unsigned int>(meter_id));
}

} // namespace Engine
} // namespace Kestrune
