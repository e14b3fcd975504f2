#pragma once

#include <vector>

class QObject;

namespace KestruneCore {
class IMatrixInput;
}

namespace UserInterface {

class MatrixInputModel;

// Builds the model of the matrix inputs of a session.
class IMatrixInputModelFactory
{
public:
    virtual ~IMatrixInputModelFactory() = default;

    virtual MatrixInputModel* createMatrixInputModel(const std::vector<KestruneCore::IMatrixInput*>& inputs,
                                                     QObject* parent) = 0;
};

} // namespace UserInterface
