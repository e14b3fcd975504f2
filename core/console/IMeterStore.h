#pragma once

#include <QtGlobal>

#include <memory>

namespace KestruneCore {
class IMeter;
}

namespace Kestrune::Core {

// The registry through which engine readings find their meters, keyed by the hash of the
// meter's engine address. It never keeps a meter alive. Safe to use from any thread.
class IMeterStore
{
public:
    virtual ~IMeterStore() = default;

    // Replaces any meter registered under the key.
    virtual void registerMeter(quint32 key, std::weak_ptr<KestruneCore::IMeter> meter) = 0;
    virtual std::weak_ptr<KestruneCore::IMeter> findMeterFor(quint32 key) const = 0;
    virtual std::weak_ptr<KestruneCore::IMeter> findMeterWithId(quint64 id) const = 0;
    virtual void resetAllMeters() = 0;
};

} // namespace Kestrune::Core
