/*
 * Wraps each core send in a facade and hands the list to a new model. Row 0 shows the first core
 * send, and an empty vector gives an empty model.
 */
#include "ui/strip/MatrixBusSendModelFactory.h"

#include "ui/strip/MatrixBusSend.h"
#include "ui/strip/MatrixBusSendFactory.h"
#include "ui/strip/MatrixBusSendModel.h"

namespace UserInterface {

MatrixBusSendModelFactory::MatrixBusSendModelFactory(MatrixBusSendFactory* sendFactory, QObject* parent)
    : QObject(parent)
    , m_sendFactory(sendFactory)
{
}

MatrixBusSendModel* MatrixBusSendModelFactory::createMatrixBusSendModel(
    const std::vector<KestruneCore::IMatrixBusSend*>& sends, QObject* parent)
{
    QList<IMatrixBusSend*> facades;
    for (KestruneCore::IMatrixBusSend* send : sends)
        facades << m_sendFactory->createMatrixBusSend(send, parent);
    // The facades get the same parent as the model, which only refers to them.
    return new MatrixBusSendModel(facades, parent);
}

} // namespace UserInterface
