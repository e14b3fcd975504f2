#include "ui/strip/MatrixInput.h"

#include "core/console/IMatrixInput.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocketProxy.h"

namespace UserInterface {

MatrixInput::MatrixInput(KestruneCore::IMatrixInput* input, MatrixBusSendModel* sends, ReceiverSocket* socket,
                         QObject* parent)
    : QObject(parent)
    , m_input(input)
    , m_sends(sends)
    , m_socket(socket)
{
    // Direct, so the core input is renamed in the thread that changed the routing, before
    // anything else hears of it. The facade is the context: a rename never reaches an input
    // whose facade is gone.
    if (m_socket)
        connect(m_socket, &ReceiverSocket::isRoutedChanged, this, &MatrixInput::followRoutedSource,
                Qt::DirectConnection);
}

void MatrixInput::followRoutedSource()
{
    SenderSocketProxy* sender = m_socket->senderSocket();
    const bool hasSender = sender && !sender->coreSocket().expired();
    m_input->setName(m_socket->isRouted() && hasSender ? sender->fullName() : QString());
}

QString MatrixInput::name() const
{
    return m_input->name();
}

void MatrixInput::setName(const QString& name)
{
    m_input->setName(name);
}

ReceiverSocket* MatrixInput::matrixInput() const
{
    return m_socket;
}

MatrixBusSendModel* MatrixInput::matrixBusSendModel() const
{
    return m_sends;
}

bool MatrixInput::safeEnabled() const
{
    return m_input->safeEnabled();
}

void MatrixInput::enableSafe(bool enabled)
{
    m_input->enableSafe(enabled);
}

} // namespace UserInterface
