/*
 * Declares the factory for the whole set of matrix inputs, which takes the count from the settings
 * and leaves the building to another factory.
 */
#pragma once

#include "core/console/IMatrixInputListFactory.h"

#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

class IMatrixInputFactory;

// Makes as many matrix inputs as the console settings name.
class MatrixInputListFactory : public IMatrixInputListFactory
{
public:
    MatrixInputListFactory(IMatrixInputFactory* matrixInputFactory,
                           std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings);

    std::vector<IMatrixInput*> createMatrixInputs(IConsoleState* consoleState, QObject* parent) override;

private:
    // Not owned; it must stay alive as long as this factory is used.
    IMatrixInputFactory* m_matrixInputFactory;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
};

} // namespace KestruneCore
