/*
 * Plays the part of an on-screen section that belongs to no single element: status and
 * calibration. It registers itself as a handler on the controller connection that setConnection()
 * gets from the surface connection. handle() reacts only to messages for its own section index,
 * and what it sends goes back through the same connection under that index.
 */
#include "worksurface/controls/SectionControl.h"

#include "worksurface/controls/QmlControllerConnection.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

SectionControl::SectionControl(QObject* parent)
    : QObject(parent)
{
}

SectionControl::~SectionControl()
{
    // The shared pointer keeps the connection alive up to here, so the plain handler pointer it
    // holds can be taken out in time.
    if (m_controllerConnection)
        m_controllerConnection->removeMessageHandler(this);
}

void SectionControl::setConnection(SurfaceConnection* connection)
{
    m_connection = connection;
    if (!connection)
        return;
    // Taken out before the pointer is replaced; afterwards the old connection could not be reached
    // from here.
    if (m_controllerConnection)
        m_controllerConnection->removeMessageHandler(this);
    m_controllerConnection = connection->controllerConnection();
    if (m_controllerConnection)
        m_controllerConnection->addMessageHandler(this);
}

void SectionControl::setSectionIndex(int sectionIndex)
{
    if (m_sectionIndex == sectionIndex)
        return;
    m_sectionIndex = sectionIndex;
    emit sectionIndexChanged();
}

void SectionControl::setTemperature(int temperature)
{
    if (m_temperature == temperature)
        return;
    m_temperature = temperature;
    emit temperatureChanged();
}

void SectionControl::stopCalibration()
{
    // The host hears of the end through a calibration message without data.
    if (m_controllerConnection)
        m_controllerConnection->write(quint8(m_sectionIndex), SerialMessage(SerialMessageType::Calibration, 0));
    m_calibrating = false;
    emit calibratingChanged();
}

bool SectionControl::handle(unsigned char section, const SerialMessage& message)
{
    if (int(section) != m_sectionIndex)
        return false;
    if (message.type() == SerialMessageType::Calibration) {
        // Stays set until stopCalibration(); a repeated start only signals again.
        m_calibrating = true;
        emit calibratingChanged();
        return true;
    }
    if (message.type() == SerialMessageType::Status && m_controllerConnection)
        m_controllerConnection->write(section, SerialMessage(SerialMessageType::Status, 0,
                                                             {QmlControllerConnection::StatusMarker,
                                                              QmlControllerConnection::FirmwareVersion,
                                                              quint8(m_temperature)},
                                                             true));
    return false;
}

} // namespace Kestrune::Worksurface
