/*
 * Declares a matrix input whose ids and list of sends are fixed at construction, leaving the name
 * as its only changing state. The name can be read from other threads.
 */
#pragma once

#include "core/console/IMatrixInput.h"

#include <mutex>

namespace KestruneCore {

class MatrixInput : public IMatrixInput
{
    Q_OBJECT

public:
    MatrixInput(IConsoleState* consoleState, quint16 engineId, quint16 inputNumber,
                std::vector<IMatrixBusSend*> matrixBusSends, std::shared_ptr<IReceiverSocket> source,
                QObject* parent = nullptr);
    ~MatrixInput() override;

    quint16 engineId() const override;
    quint16 inputNumber() const override;
    QString name() const override;
    void setName(const QString& name) override;
    // The reference stays valid as long as the input lives, and the list behind it does not
    // change.
    const std::vector<IMatrixBusSend*>& matrixBusSends() const override;
    std::shared_ptr<IReceiverSocket> matrixInput() const override;

private:
    const quint16 m_engineId;
    const quint16 m_inputNumber;
    // Read by plug-ins in their own thread while the GUI thread renames.
    mutable std::mutex m_nameMutex;
    // Access only with m_nameMutex held.
    QString m_name;
    // Not owned.
    const std::vector<IMatrixBusSend*> m_matrixBusSends;
    std::shared_ptr<IReceiverSocket> m_source;
};

} // namespace KestruneCore
