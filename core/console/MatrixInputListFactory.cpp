/*
 * Calls the single-input factory once per configured matrix input and collects the results in
 * index order, so an input's position in the list equals its index.
 */
#include "core/console/MatrixInputListFactory.h"

#include "core/console/IConsoleSettings.h"
#include "core/console/IMatrixInputFactory.h"

namespace KestruneCore {

MatrixInputListFactory::MatrixInputListFactory(IMatrixInputFactory* matrixInputFactory,
                                               std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings)
    : m_matrixInputFactory(matrixInputFactory)
    , m_consoleSettings(std::move(consoleSettings))
{
}

std::vector<IMatrixInput*> MatrixInputListFactory::createMatrixInputs(IConsoleState* consoleState, QObject* parent)
{
    std::vector<IMatrixInput*> inputs;
    // Indexes start at 0; a configured count of 0 gives an empty list.
    for (quint16 index = 0; index < m_consoleSettings->numberOfMatrixInputs(); ++index)
        inputs.push_back(m_matrixInputFactory->createMatrixInput(consoleState, index, parent));
    return inputs;
}

} // namespace KestruneCore
