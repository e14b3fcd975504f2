#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// The matrix inputs and their sends to the matrix buses, addressed by input number and bus
// number. Reads answer at once; the setters are requests that run later in the GUI thread.
// What does not exist reads as empty, 0.0 or false, and its requests do nothing.
class IMatrixController
{
public:
    virtual ~IMatrixController() = default;

    virtual QString getInputName(quint16 matrixNumber) const = 0;
    virtual float getSendGain(quint16 matrixNumber, quint16 sendNumber) const = 0;
    virtual bool getSendEnabled(quint16 matrixNumber, quint16 sendNumber) const = 0;
    virtual void setSendGain(quint16 matrixNumber, quint16 sendNumber, float gain) = 0;
    virtual void setSendEnabled(quint16 matrixNumber, quint16 sendNumber, bool enabled) = 0;
};

} // namespace Kestrune

Q_DECLARE_INTERFACE(Kestrune::IMatrixController, "IMatrixController")
