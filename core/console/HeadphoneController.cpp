/*
 * Spreads one headphone level over the registered sockets, adding trimOffset on the way in and
 * removing it on the way out. Sockets must be registered first: a level set earlier reaches none
 * and is not remembered.
 */
#include "core/console/HeadphoneController.h"

#include "core/io/IReceiverSocket.h"

#include <algorithm>

namespace KestruneCore {

HeadphoneController::HeadphoneController(QObject* parent)
    : HeadphoneControllerSignals(parent)
{
}

void HeadphoneController::registerSockets(const std::vector<std::shared_ptr<IReceiverSocket>>& sockets)
{
    for (const auto& socket : sockets) {
        // Skipping known sockets keeps one connection for each, so registering twice does not
        // double the signal.
        if (!socket || std::find(m_sockets.begin(), m_sockets.end(), socket) != m_sockets.end())
            continue;
        connect(socket.get(), &IReceiverSocket::trimChanged, this, &HeadphoneControllerSignals::trimChanged);
        m_sockets.push_back(socket);
    }
}

void HeadphoneController::setHeadphoneTrim(float trim)
{
    // A level of -5 reaches the sockets as -15, which headphoneTrim() turns back into -5.
    for (const auto& socket : m_sockets)
        socket->setTrim(trim + trimOffset);
}

float HeadphoneController::headphoneTrim() const
{
    if (m_sockets.empty())
        return 0.0f;
    return m_sockets.front()->trim() - trimOffset;
}

HeadphoneControllerSignals* HeadphoneController::headphoneControllerSignals()
{
    return this;
}

} // namespace KestruneCore
