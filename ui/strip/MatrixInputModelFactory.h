/*
 * Declares the factory for the matrix input list model, used through IMatrixInputModelFactory; the
 * single facades are left to a MatrixInputFactory.
 */
#pragma once

#include "ui/strip/IMatrixInputModelFactory.h"

#include <QObject>

#include <vector>

namespace KestruneCore {
class IMatrixInput;
}

namespace UserInterface {

class MatrixInputFactory;
class MatrixInputModel;

class MatrixInputModelFactory : public QObject, public IMatrixInputModelFactory
{
    Q_OBJECT

public:
    MatrixInputModelFactory(MatrixInputFactory* inputFactory, QObject* parent = nullptr);

    // One input facade per core input, in order.
    MatrixInputModel* createMatrixInputModel(const std::vector<KestruneCore::IMatrixInput*>& inputs,
                                             QObject* parent) override;

private:
    // Borrowed and not deleted here, so it must stay alive as long as models are created.
    MatrixInputFactory* m_inputFactory;
};

} // namespace UserInterface
