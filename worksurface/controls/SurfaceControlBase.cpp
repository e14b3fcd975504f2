/*
 * Ties a control to the controller connection and turns each change of identity into a request for
 * the last host message. A new section, index or connection ends in onControlIdChanged(), where
 * the subclass says which messages it wants. The connection answers through the subclass's
 * handle().
 */
#include "worksurface/controls/SurfaceControlBase.h"

#include "worksurface/controls/ISoftwareControllerConnection.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

SurfaceControlBase::SurfaceControlBase(QObject* parent)
    : QObject(parent)
{
}

SurfaceControlBase::~SurfaceControlBase()
{
    if (m_controllerConnection)
        m_controllerConnection->removeMessageHandler(this);
}

void SurfaceControlBase::setConnection(SurfaceConnection* connection)
{
    m_connection = connection;
    if (!connection)
        return;
    if (m_controllerConnection)
        m_controllerConnection->removeMessageHandler(this);
    m_controllerConnection = connection->controllerConnection();
    if (m_controllerConnection)
        controllerConnectionSet(m_controllerConnection);
}

void SurfaceControlBase::setSectionIndex(int sectionIndex)
{
    if (m_sectionIndex == sectionIndex)
        return;
    m_sectionIndex = sectionIndex;
    emit sectionIndexChanged();
    onControlIdChanged();
}

void SurfaceControlBase::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit indexChanged();
    onControlIdChanged();
}

void SurfaceControlBase::setActive(bool active)
{
    if (m_active == active)
        return;
    // Stored before the callback: subclasses read active() there, and what they request or send on
    // activation would otherwise be refused or blanked.
    m_active = active;
    emit activeChanged();
    onActiveStatusChanged();
}

void SurfaceControlBase::controllerConnectionSet(const std::shared_ptr<ISoftwareControllerConnection>& connection)
{
    // Registered first, because a replayed message reaches only registered handlers.
    connection->addMessageHandler(this);
    onControlIdChanged();
}

void SurfaceControlBase::sendFakeHardwareMessage(const SerialMessage& message) const
{
    if (m_controllerConnection && m_active)
        m_controllerConnection->write(quint8(m_sectionIndex), message);
}

void SurfaceControlBase::requestLastMessageFor(SerialMessageType type, quint8 deviceId) const
{
    // Not tied to the active flag, unlike sending; the subclass's handle() decides what an
    // inactive control does with the replay.
    if (m_controllerConnection)
        m_controllerConnection->requestLastMessageFor(quint8(m_sectionIndex), type, deviceId);
}

quint8 SurfaceControlBase::elementIndex() const
{
    // 254 is the highest index that passes; -1, 255 and 300 all give 255.
    return m_index >= 0 && m_index < NoIndex ? quint8(m_index) : quint8(NoIndex);
}

} // namespace Kestrune::Worksurface
