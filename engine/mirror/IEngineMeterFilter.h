#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune {
namespace Engine {

class IMeterStore;

// Sits between the engine's meter list and the rest of the program when installed; its
// receiving operations run in the engine thread and must not block it.
class IEngineMeterFilter
{
public:
    virtual ~IEngineMeterFilter() = default;

    virtual void setMeterStore(std::weak_ptr<IMeterStore> store) = 0;
    virtual void receiveMeterData(quint32 meterIdHash, quint8 value, quint8 peak) = 0;
    virtual void receiveResetMeter(quint32 meterIdHash) = 0;
    virtual void receiveResetAllMeters() = 0;
};

} // namespace Engine
} // namespace Kestrune
