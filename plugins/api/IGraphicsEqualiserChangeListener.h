#pragma once

#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of the graphic equalisers.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IGraphicsEqualiserChangeListener
{
public:
    virtual ~IGraphicsEqualiserChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void graphicEqualiserEnabledChanged(quint16 equaliserNumber, bool enabled) = 0;
    virtual void graphicEqualiserBandGainChanged(quint16 equaliserNumber, quint8 bandNumber, float gain) = 0;
};

} // namespace Kestrune
