#pragma once

namespace KestruneCore {

// The stored switch and level of one send from a matrix input to a matrix bus.
class IMatrixBusSendData
{
public:
    virtual ~IMatrixBusSendData() = default;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
};

} // namespace KestruneCore
