#pragma once

#include "core/console/CoreObject.h"

#include <QString>

namespace KestruneCore {

// The send of one matrix input to one matrix bus: a level and a switch.
class IMatrixBusSend : public CoreObject
{
    Q_OBJECT

public:
    explicit IMatrixBusSend(IConsoleState* consoleState, QObject* parent = nullptr);
    ~IMatrixBusSend() override = default;

    virtual quint16 matrixInputNumber() const = 0;
    virtual quint16 busId() const = 0;
    virtual quint16 busNumber() const = 0;
    virtual QString name() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;

signals:
    void nameChanged();
    void enabledChanged(bool enabled);
    void gainChanged(float new_gain);
};

} // namespace KestruneCore
