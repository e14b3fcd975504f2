/*
 * Declares the factory that builds a send model from a list of core sends, leaving the facades
 * themselves to the send factory.
 */
#pragma once

#include <QObject>

#include <vector>

namespace KestruneCore {
class IMatrixBusSend;
}

namespace UserInterface {

class MatrixBusSendFactory;
class MatrixBusSendModel;

class MatrixBusSendModelFactory : public QObject
{
    Q_OBJECT

public:
    MatrixBusSendModelFactory(MatrixBusSendFactory* sendFactory, QObject* parent = nullptr);

    // One send facade per core send, in order.
    MatrixBusSendModel* createMatrixBusSendModel(const std::vector<KestruneCore::IMatrixBusSend*>& sends,
                                                 QObject* parent);

private:
    // Not owned; must outlive the calls to createMatrixBusSendModel.
    MatrixBusSendFactory* m_sendFactory;
};

} // namespace UserInterface
