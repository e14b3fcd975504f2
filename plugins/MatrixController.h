#pragma once

#include "plugins/api/IMatrixController.h"

#include <QObject>

#include <vector>

namespace KestruneCore {
class IMatrixBusSend;
class IMatrixInput;
} // namespace KestruneCore

namespace Kestrune::Core {

// The matrix inputs and their sends as plug-ins see them. Every call finds its input and
// send again; changes are request signals that run in the thread of the matrix inputs.
class MatrixController : public QObject, public Kestrune::IMatrixController
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::IMatrixController)

public:
    explicit MatrixController(const std::vector<KestruneCore::IMatrixInput*>& matrixInputs);
    ~MatrixController() override = default;

    QString getInputName(quint16 matrixNumber) const override;
    float getSendGain(quint16 matrixNumber, quint16 sendNumber) const override;
    bool getSendEnabled(quint16 matrixNumber, quint16 sendNumber) const override;
    void setSendGain(quint16 matrixNumber, quint16 sendNumber, float gain) override;
    void setSendEnabled(quint16 matrixNumber, quint16 sendNumber, bool enabled) override;

signals:
    void setMatrixSendGainRequest(quint16 matrix_number, quint16 send_number, float new_gain);
    void setMatrixSendEnabledRequest(quint16 matrix_number, quint16 send_number, bool is_enabled);

private:
    using Inputs = std::vector<KestruneCore::IMatrixInput*>;
    // The look-ups take the inputs rather than the controller: a request queued to the inputs'
    // thread captures a copy of the list, so it runs as meant when the plug-ins have gone meanwhile.
    static KestruneCore::IMatrixInput* findInput(const Inputs& inputs, quint16 matrixNumber);
    static KestruneCore::IMatrixBusSend* findSend(const Inputs& inputs, quint16 matrixNumber, quint16 sendNumber);

    std::vector<KestruneCore::IMatrixInput*> m_matrixInputs;
};

} // namespace Kestrune::Core
