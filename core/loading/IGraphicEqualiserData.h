#pragma once

namespace KestruneCore {

// The stored output trim, switch and gang of one graphic equaliser.
class IGraphicEqualiserData
{
public:
    virtual ~IGraphicEqualiserData() = default;

    virtual unsigned short equaliserNumber() const = 0;
    virtual float outputTrim() const = 0;
    virtual void setOutputTrim(float trim) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual unsigned long long gangId() const = 0;
    virtual void setGangId(unsigned long long gangId) = 0;
};

} // namespace KestruneCore
