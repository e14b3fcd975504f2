#pragma once

namespace KestruneCore {

// The stored settings of a channel's tube block.
class IValvoraData
{
public:
    virtual ~IValvoraData() = default;

    virtual float drive() const = 0;
    virtual void setDrive(float drive) = 0;
    virtual int bias() const = 0;
    virtual void setBias(int bias) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace KestruneCore
