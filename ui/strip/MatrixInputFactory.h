/*
 * Declares the factory that wraps a core matrix input in its facade, with the help of two other
 * factories.
 */
#pragma once

#include <QObject>

namespace KestruneCore {
class IMatrixInput;
}

namespace UserInterface {

class ISocketFactory;
class MatrixBusSendModelFactory;
class MatrixInput;

class MatrixInputFactory : public QObject
{
    Q_OBJECT

public:
    MatrixInputFactory(ISocketFactory* socketFactory, MatrixBusSendModelFactory* sendModelFactory,
                       QObject* parent = nullptr);

    MatrixInput* createMatrixInput(KestruneCore::IMatrixInput* input, QObject* parent);

private:
    // Both factories are borrowed and not deleted here, so they must outlive the calls to
    // createMatrixInput.
    ISocketFactory* m_socketFactory;
    MatrixBusSendModelFactory* m_sendModelFactory;
};

} // namespace UserInterface
