#pragma once

namespace Kestrune::Core {

// The preamp values of a sender socket as a copy, a paste or a preset reads them. A
// property the socket lacks reads as its fixed absent value.
class ICopyableSenderSocketProperties
{
public:
    virtual ~ICopyableSenderSocketProperties() = default;

    virtual float trim() const = 0;
    virtual float gain() const = 0;
    virtual bool phantomPower() const = 0;
    virtual bool padEnabled() const = 0;
    virtual int frequency() const = 0;
    virtual bool sampleRateConvert() const = 0;
    virtual bool socketSwitchedToMic() const = 0;

    virtual bool hasTrimProperty() const = 0;
    virtual bool hasGainProperty() const = 0;
    virtual bool hasPhantomPowerProperty() const = 0;
    virtual bool hasPadProperty() const = 0;
    virtual bool hasFrequencyProperty() const = 0;
    virtual bool hasSampleRateConvertProperty() const = 0;
    virtual bool hasMicLineInSwitchProperty() const = 0;
};

} // namespace Kestrune::Core
