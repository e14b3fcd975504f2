/*
 * Gives plug-ins access by number to the matrix inputs and their bus sends. Reads search the list
 * and ask the found object directly in the caller's thread, while writes only emit a signal; the
 * lambdas connected in the constructor then do the search and the change. Numbers are compared
 * with what each object reports, not with list positions.
 */
#include "plugins/MatrixController.h"

#include "core/console/IMatrixBusSend.h"
#include "core/console/IMatrixInput.h"

namespace Kestrune::Core {

MatrixController::MatrixController(const std::vector<KestruneCore::IMatrixInput*>& matrixInputs)
    : m_matrixInputs(matrixInputs)
{
    // The console always has matrix inputs; without one there is nothing a request could reach.
    QObject* context = m_matrixInputs.empty() ? nullptr : m_matrixInputs.front();
    if (!context)
        return;
    // The first input is the context of both connections: a request emitted in another thread is
    // queued to that input's thread, and the connections end when that input is destroyed.
    connect(this, &MatrixController::setMatrixSendGainRequest, context,
            [inputs = m_matrixInputs](quint16 matrixNumber, quint16 sendNumber, float gain) {
                if (KestruneCore::IMatrixBusSend* send = findSend(inputs, matrixNumber, sendNumber))
                    send->setGain(gain);
            });
    connect(this, &MatrixController::setMatrixSendEnabledRequest, context,
            [inputs = m_matrixInputs](quint16 matrixNumber, quint16 sendNumber, bool enabled) {
                if (KestruneCore::IMatrixBusSend* send = findSend(inputs, matrixNumber, sendNumber))
                    send->setEnabled(enabled);
            });
}

KestruneCore::IMatrixInput* MatrixController::findInput(const Inputs& inputs, quint16 matrixNumber)
{
    for (KestruneCore::IMatrixInput* input : inputs) {
        if (input && input->inputNumber() == matrixNumber)
            return input;
    }
    return nullptr;
}

// The bus number is looked up only in the first input with the matrix number; null sends are
// skipped.
KestruneCore::IMatrixBusSend* MatrixController::findSend(const Inputs& inputs, quint16 matrixNumber,
                                                         quint16 sendNumber)
{
    KestruneCore::IMatrixInput* input = findInput(inputs, matrixNumber);
    if (!input)
        return nullptr;
    for (KestruneCore::IMatrixBusSend* send : input->matrixBusSends()) {
        if (send && send->busNumber() == sendNumber)
            return send;
    }
    return nullptr;
}

QString MatrixController::getInputName(quint16 matrixNumber) const
{
    KestruneCore::IMatrixInput* input = findInput(m_matrixInputs, matrixNumber);
    return input ? input->name() : QString();
}

float MatrixController::getSendGain(quint16 matrixNumber, quint16 sendNumber) const
{
    KestruneCore::IMatrixBusSend* send = findSend(m_matrixInputs, matrixNumber, sendNumber);
    // An unknown send reads as 0.0, just like a send whose gain is 0.0.
    return send ? send->gain() : 0.0f;
}

bool MatrixController::getSendEnabled(quint16 matrixNumber, quint16 sendNumber) const
{
    KestruneCore::IMatrixBusSend* send = findSend(m_matrixInputs, matrixNumber, sendNumber);
    return send && send->enabled();
}

void MatrixController::setSendGain(quint16 matrixNumber, quint16 sendNumber, float gain)
{
    // When the request is queued, a getSendGain call right after this may still give the old gain.
    emit setMatrixSendGainRequest(matrixNumber, sendNumber, gain);
}

void MatrixController::setSendEnabled(quint16 matrixNumber, quint16 sendNumber, bool enabled)
{
    emit setMatrixSendEnabledRequest(matrixNumber, sendNumber, enabled);
}

} // namespace Kestrune::Core
