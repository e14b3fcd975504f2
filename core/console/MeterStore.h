#pragma once

#include "core/console/IMeterStore.h"

#include <QHash>
#include <QReadWriteLock>

namespace Kestrune::Core {

// Registration happens while the model is built in the GUI thread and lookups arrive with
// every reading in the engine thread, so the table sits behind a read-write lock. Meters are
// called while the read lock is held: their listeners must not register meters.
class MeterStore : public IMeterStore
{
public:
    MeterStore() = default;

    void registerMeter(quint32 key, std::weak_ptr<KestruneCore::IMeter> meter) override;
    std::weak_ptr<KestruneCore::IMeter> findMeterFor(quint32 key) const override;
    std::weak_ptr<KestruneCore::IMeter> findMeterWithId(quint64 id) const override;
    void resetAllMeters() override;

private:
    QHash<quint32, std::weak_ptr<KestruneCore::IMeter>> m_meters;
    mutable QReadWriteLock m_lock;
};

} // namespace Kestrune::Core
