/*
 * Declares access to one sender socket's settings; the socket id is readable only, so it cannot be
 * reassigned here.
 */
#pragma once

namespace KestruneCore {

// The stored preamp settings of one sender socket.
class ISenderSocketData
{
public:
    virtual ~ISenderSocketData() = default;

    virtual unsigned long long socketId() const = 0;
    virtual bool phantomPower() const = 0;
    virtual void setPhantomPower(bool enabled) = 0;
    virtual float trim() const = 0;
    virtual void setTrim(float trim) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual bool sampleRateConvert() const = 0;
    virtual void setSampleRateConvert(bool enabled) = 0;
    virtual int frequency() const = 0;
    // Takes a whole number; a fraction in the argument is dropped.
    virtual void setFrequency(int frequency) = 0;
    virtual bool padEnabled() const = 0;
    virtual void setPadEnabled(bool enabled) = 0;
    virtual bool socketSwitchedToMic() const = 0;
    // Sets the flag that socketSwitchedToMic returns, in both directions: passing false clears it.
    virtual void switchSocketToMic(bool switched) = 0;
};

} // namespace KestruneCore
