#pragma once

#include <QObject>
#include <QtGlobal>

#include <array>

namespace Kestrune {

// The graphic equalisers, addressed by equaliser number. Reads answer at once; the other
// operations are requests that run later in the GUI thread. A number no equaliser has reads
// as zeros and false, and its requests do nothing.
class IGraphicEQController
{
public:
    static constexpr int BandCount = 32;
    using BandGains = std::array<float, BandCount>;

    virtual ~IGraphicEQController() = default;

    // Band 0 first, in dB.
    virtual BandGains gainsOf(quint16 equaliserNumber) const = 0;
    virtual bool isEnabled(quint16 equaliserNumber) const = 0;
    virtual void setBandGain(quint16 equaliserNumber, quint8 band, float gain) = 0;
    virtual float getBandGain(quint16 equaliserNumber, quint8 band) = 0;
    virtual void setEnabled(quint16 equaliserNumber, bool enabled) = 0;
    // Every band to 0 dB.
    virtual void flatten(quint16 equaliserNumber) = 0;
};

} // namespace Kestrune

Q_DECLARE_INTERFACE(Kestrune::IGraphicEQController, "IGraphicEQController")
