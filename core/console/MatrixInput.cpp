/*
 * Keeps the identity, name, bus sends and source socket of one matrix input. Only the name changes
 * after construction; it is guarded by a mutex, and a rename is signalled once the new name is
 * stored.
 */
#include "core/console/MatrixInput.h"

#include "core/io/IReceiverSocket.h"

namespace KestruneCore {

MatrixInput::MatrixInput(IConsoleState* consoleState, quint16 engineId, quint16 inputNumber,
                         std::vector<IMatrixBusSend*> matrixBusSends, std::shared_ptr<IReceiverSocket> source,
                         QObject* parent)
    : IMatrixInput(consoleState, parent)
    , m_engineId(engineId)
    , m_inputNumber(inputNumber)
    , m_matrixBusSends(std::move(matrixBusSends))
    , m_source(std::move(source))
{
}

MatrixInput::~MatrixInput() = default;

quint16 MatrixInput::engineId() const
{
    return m_engineId;
}

quint16 MatrixInput::inputNumber() const
{
    return m_inputNumber;
}

QString MatrixInput::name() const
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    // The copy is made while the lock is held.
    return m_name;
}

void MatrixInput::setName(const QString& name)
{
    {
        std::lock_guard<std::mutex> lock(m_nameMutex);
        if (name == m_name)
            return;
        m_name = name;
    }
    // Emitted after the lock is released: a directly connected slot may call name(), which would
    // deadlock on the non-recursive mutex.
    emit nameChanged(name);
}

const std::vector<IMatrixBusSend*>& MatrixInput::matrixBusSends() const
{
    return m_matrixBusSends;
}

std::shared_ptr<IReceiverSocket> MatrixInput::matrixInput() const
{
    return m_source;
}

} // namespace KestruneCore
