/*
 * Turns a vector of core matrix inputs into a list model, with one facade built for each input. An
 * empty vector gives a model without rows.
 */
#include "ui/strip/MatrixInputModelFactory.h"

#include "ui/strip/MatrixInput.h"
#include "ui/strip/MatrixInputFactory.h"
#include "ui/strip/MatrixInputModel.h"

namespace UserInterface {

MatrixInputModelFactory::MatrixInputModelFactory(MatrixInputFactory* inputFactory, QObject* parent)
    : QObject(parent)
    , m_inputFactory(inputFactory)
{
}

MatrixInputModel* MatrixInputModelFactory::createMatrixInputModel(
    const std::vector<KestruneCore::IMatrixInput*>& inputs, QObject* parent)
{
    QList<MatrixInput*> facades;
    // The facades get the caller's parent, not the model, so deleting the model alone leaves them
    // alive.
    for (KestruneCore::IMatrixInput* input : inputs)
        facades << m_inputFactory->createMatrixInput(input, parent);
    return new MatrixInputModel(facades, parent);
}

} // namespace UserInterface
