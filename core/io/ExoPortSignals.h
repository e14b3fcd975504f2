#pragma once

#include "core/io/ExoV2424CardOperationMode.h"
#include "core/io/MadiTransmitMode.h"

#include <QObject>

namespace Kestrune {
namespace Core {

// The signals of an expansion slot's port. Signals without arguments carry no value: a
// listener reads the new state from the port (or, for the hardware checks, from the
// slot's port scanner).
class ExoPortSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ExoPortSignals() override = default;

signals:
    void portDeviceTypeChanged();
    void deviceCountChanged();
    void portHardwareConformed();
    void madiTransmitModeChanged(Kestrune::Core::MadiTransmitMode mode);
    void exoV2424CardOperationModeChanged(Kestrune::Core::ExoV2424CardOperationMode mode);
    void hasSocketControlModeChanged();
    void socketControlModeChanged();
    void conformsToCurrentHardwareChanged();
    void connectedDeviceSupportedChanged();
};

} // namespace Core
} // namespace Kestrune
