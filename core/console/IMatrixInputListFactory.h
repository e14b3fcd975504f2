/*
 * Abstracts the making of the whole set of matrix inputs, handed back as plain pointers in one
 * vector.
 */
#pragma once

#include <vector>

class QObject;

namespace KestruneCore {

class IConsoleState;
class IMatrixInput;

class IMatrixInputListFactory
{
public:
    virtual ~IMatrixInputListFactory() = default;

    // In index order.
    virtual std::vector<IMatrixInput*> createMatrixInputs(IConsoleState* consoleState, QObject* parent) = 0;
};

} // namespace KestruneCore
