/*
 * Keeps a locked table from address hash to weakly held meter, searched by key or by id.
 */
#include "core/console/MeterStore.h"

#include "core/console/IMeter.h"

namespace Kestrune::Core {

void MeterStore::registerMeter(quint32 key, std::weak_ptr<KestruneCore::IMeter> meter)
{
    QWriteLocker locker(&m_lock);
    // An existing entry under the same key is replaced.
    m_meters.insert(key, std::move(meter));
}

std::weak_ptr<KestruneCore::IMeter> MeterStore::findMeterFor(quint32 key) const
{
    QReadLocker locker(&m_lock);
    // An unknown key gives an empty pointer, so callers must lock and check the result.
    return m_meters.value(key);
}

std::weak_ptr<KestruneCore::IMeter> MeterStore::findMeterWithId(quint64 id) const
{
    QReadLocker locker(&m_lock);
    for (const auto& entry : m_meters) {
        // Entries of destroyed meters stay in the table and are skipped.
        if (const auto meter = entry.lock()) {
            if (meter->id() == id)
                return entry;
        }
    }
    return {};
}

void MeterStore::resetAllMeters()
{
    QReadLocker locker(&m_lock);
    for (const auto& entry : qAsConst(m_meters)) {
        if (const auto meter = entry.lock())
            meter->reset();
    }
}

} // namespace Kestrune::Core
