#pragma once

namespace KestruneCore {

// The stored trims and switch of one insert point of a channel.
class IInsertData
{
public:
    virtual ~IInsertData() = default;

    virtual float returnTrim() const = 0;
    virtual void setReturnTrim(float trim) = 0;
    virtual float sendTrim() const = 0;
    virtual void setSendTrim(float trim) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace KestruneCore
