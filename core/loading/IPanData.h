#pragma once

namespace KestruneCore {

// The stored values of a panner: a channel's own or that of one of its bus sends.
class IPanData
{
public:
    virtual ~IPanData() = default;

    virtual float balance() const = 0;
    virtual void setBalance(float balance) = 0;
    virtual float lcrBlend() const = 0;
    virtual void setLcrBlend(float blend) = 0;
    virtual float lrmSendGain() const = 0;
    virtual void setLrmSendGain(float gain) = 0;
};

} // namespace KestruneCore
