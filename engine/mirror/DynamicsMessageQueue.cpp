/*
 * Keeps messages and their routes in two parallel lists until a single-shot timer fires, then
 * emits them oldest first and ends the hold.
 */
#include "engine/mirror/DynamicsMessageQueue.h"

#include <QTimer>

namespace EMS {

DynamicsMessageQueue::DynamicsMessageQueue(QObject* parent)
    : QObject(parent)
{
    // The replay signal carries both types by name.
    if (QMetaType::type("EMS::ConsoleMessage") == QMetaType::UnknownType)
        qRegisterMetaType<EMS::ConsoleMessage>("EMS::ConsoleMessage");
    qRegisterMetaType<EMS::EngineMessage::EngineHeader>("EMS::EngineMessage::EngineHeader");
}

void DynamicsMessageQueue::activate()
{
    m_active = true;
    QTimer::singleShot(int(HoldTime.count()), this, SLOT(processConsoleMessages()));
}

void DynamicsMessageQueue::storeConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    m_messages.append(message);
    m_routes.append(route);
}

void DynamicsMessageQueue::processConsoleMessages()
{
    while (!m_messages.isEmpty()) {
        const ConsoleMessage message = m_messages.takeFirst();
        const EngineMessage::EngineHeader route = m_routes.takeFirst();
        emit processConsoleMessage(message, route);
    }
    // Cleared after the loop, so isActive() still answers true while a directly connected receiver
    // handles a replayed message.
    m_active = false;
}

} // namespace EMS
