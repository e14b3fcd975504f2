/*
 * Builds the user-interface facade of one core matrix input. The receiver socket and the bus send
 * model come first because the facade takes both in its constructor; the core input's signals are
 * linked to it last. Socket, send model and facade all get the parent the caller passes. The input
 * is dereferenced at once, so it must not be null.
 */
#include "ui/strip/MatrixInputFactory.h"

#include "core/console/IMatrixInput.h"
#include "core/io/IReceiverSocket.h"
#include "ui/io/ISocketFactory.h"
#include "ui/strip/MatrixBusSendModelFactory.h"
#include "ui/strip/MatrixInput.h"

namespace UserInterface {

MatrixInputFactory::MatrixInputFactory(ISocketFactory* socketFactory, MatrixBusSendModelFactory* sendModelFactory,
                                       QObject* parent)
    : QObject(parent)
    , m_socketFactory(socketFactory)
    , m_sendModelFactory(sendModelFactory)
{
}

MatrixInput* MatrixInputFactory::createMatrixInput(KestruneCore::IMatrixInput* input, QObject* parent)
{
    ReceiverSocket* socket =
        m_socketFactory->createReceiverSocketFor(std::weak_ptr<KestruneCore::IReceiverSocket>(input->matrixInput()),
                                                 parent);
    MatrixBusSendModel* sends = m_sendModelFactory->createMatrixBusSendModel(input->matrixBusSends(), parent);
    auto* facade = new MatrixInput(input, sends, socket, parent);

    // The facade is the receiver, so Qt drops both links when either the input or the facade is
    // destroyed.
    connect(input, &KestruneCore::IMatrixInput::nameChanged, facade, &MatrixInput::nameChanged);
    connect(input, &KestruneCore::CoreObject::safeEnabledChanged, facade, &MatrixInput::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
