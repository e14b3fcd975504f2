#pragma once

#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of the matrix inputs and their sends.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IMatrixChangeListener
{
public:
    virtual ~IMatrixChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void matrixInputNameChanged(quint16 inputNumber, QString name) = 0;
    virtual void matrixBusSendEnabledChanged(quint16 inputNumber, quint16 busNumber, bool enabled) = 0;
    virtual void matrixBusSendGainChanged(quint16 inputNumber, quint16 busNumber, float gain) = 0;
};

} // namespace Kestrune
