/*
 * Holds one SocketInfo row in memory, split into the hardware description in m_parameters and the
 * separately kept control mode. SqlSocketInfoRepository builds it from a row or from look-up
 * parameters, asks matches() whether it describes a wanted socket, and calls rewrite() to give an
 * existing record a new description. Most getters copy the whole description under the mutex
 * through parameters() and pick one field, so two getters called in a row may see different states
 * if a rewrite comes between them.
 */
#include "database/session/SqlSocketInfo.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <QMutexLocker>

using Kestrune::Core::SocketInfoParameters;

namespace KestruneDatabase {

namespace {

// The table has no column for exoPort, so that field keeps the value a fresh SocketInfoParameters
// gives it.
SocketInfoParameters readParameters(const Kestrune::Database::SqLiteRow& row)
{
    SocketInfoParameters parameters;
    parameters.socketInfoType = row.value<int>("socketInfoType");
    parameters.socketType = row.value<Kestrune::SocketType>("socketType");
    parameters.socketHardwareId = row.value<unsigned short>("socketHardwareId");
    parameters.socketNumber = row.value<unsigned short>("socketNumber");
    parameters.portType = row.value<Kestrune::Core::PortType>("portType");
    parameters.portNumber = row.value<unsigned short>("portNumber");
    parameters.portDeviceType = row.value<Kestrune::Core::PortDeviceType>("portDeviceType");
    parameters.deviceType = row.value<Kestrune::Core::DeviceType>("deviceType");
    parameters.deviceNumber = row.value<unsigned short>("deviceNumber");
    parameters.cardType = row.value<Kestrune::Core::CardType>("cardType");
    parameters.cardNumber = row.value<unsigned short>("cardNumber");
    return parameters;
}

// Compares the port device, device and card. The port itself is left to the caller, and
// socketNumber takes no part in the look-up.
bool sameHardware(const SocketInfoParameters& a, const SocketInfoParameters& b)
{
    return a.portDeviceType == b.portDeviceType && a.deviceType == b.deviceType && a.deviceNumber == b.deviceNumber
        && a.cardType == b.cardType && a.cardNumber == b.cardNumber;
}

} // namespace

SqlSocketInfo::SqlSocketInfo(quint64 id, const SocketInfoParameters& parameters,
                             Kestrune::Core::SocketControlMode controlMode)
    : m_id(id)
    , m_parameters(parameters)
    , m_controlMode(controlMode)
{
    // exoPort describes a request, not a record: matches() reads it from the wanted side alone, so
    // the stored copy has it cleared.
    m_parameters.exoPort = false;
}

SqlSocketInfo::SqlSocketInfo(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_parameters(readParameters(row))
    , m_controlMode(row.value<Kestrune::Core::SocketControlMode>("controlMode"))
{
}

// Emits no dataChanged, so the caller must write the row itself. It can also change port type,
// port number and hardware id, which form the repository's look-up key, so the index there has to
// be rebuilt afterwards.
void SqlSocketInfo::rewrite(const SocketInfoParameters& parameters)
{
    QMutexLocker lock(&m_mutex);
    m_parameters = parameters;
    m_parameters.exoPort = false;
}

bool SqlSocketInfo::matches(const SocketInfoParameters& wanted) const
{
    // Works on one copy, so every comparison sees the same state and no lock is held while
    // comparing.
    const SocketInfoParameters stored = parameters();
    const bool samePort = stored.portType == wanted.portType && stored.portNumber == wanted.portNumber
        && stored.socketHardwareId == wanted.socketHardwareId;
    if (!samePort)
        return false;
    // Records of kind 0 predate the kinds: the socket type tells them apart instead.
    if (stored.socketInfoType == 0)
        return stored.socketType == wanted.socketType && sameHardware(stored, wanted);
    // With kind 2 on both sides and the same port, a record with deviceNumber 1 does not fit a
    // wanted deviceNumber 5, but it does once wanted.exoPort is true. A wanted kind 3 fails either
    // way.
    return stored.socketInfoType == wanted.socketInfoType && (wanted.exoPort || sameHardware(stored, wanted));
}

void SqlSocketInfo::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    // One lock for the whole row, so a rewrite() cannot leave old and new fields mixed in a
    // statement.
    QMutexLocker lock(&m_mutex);
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind<int>(":socketInfoType", m_parameters.socketInfoType);
    parameters.bind(":socketType", m_parameters.socketType);
    parameters.bind<unsigned short>(":socketHardwareId", m_parameters.socketHardwareId);
    parameters.bind<unsigned short>(":socketNumber", m_parameters.socketNumber);
    parameters.bind(":controlMode", m_controlMode);
    parameters.bind(":portType", m_parameters.portType);
    parameters.bind<unsigned short>(":portNumber", m_parameters.portNumber);
    parameters.bind(":portDeviceType", m_parameters.portDeviceType);
    parameters.bind(":deviceType", m_parameters.deviceType);
    parameters.bind<unsigned short>(":deviceNumber", m_parameters.deviceNumber);
    parameters.bind(":cardType", m_parameters.cardType);
    parameters.bind<unsigned short>(":cardNumber", m_parameters.cardNumber);
}

quint64 SqlSocketInfo::id() const
{
    return m_id;
}

qint32 SqlSocketInfo::socketInfoType() const
{
    return parameters().socketInfoType;
}

Kestrune::SocketType SqlSocketInfo::socketType() const
{
    return parameters().socketType;
}

quint16 SqlSocketInfo::socketHardwareId() const
{
    return parameters().socketHardwareId;
}

quint16 SqlSocketInfo::socketNumber() const
{
    return parameters().socketNumber;
}

Kestrune::Core::SocketControlMode SqlSocketInfo::controlMode() const
{
    // The mode lies outside m_parameters, so parameters() cannot supply it and the lock is taken
    // here.
    QMutexLocker lock(&m_mutex);
    return m_controlMode;
}

Kestrune::Core::PortType SqlSocketInfo::portType() const
{
    return parameters().portType;
}

quint16 SqlSocketInfo::portNumber() const
{
    return parameters().portNumber;
}

Kestrune::Core::PortDeviceType SqlSocketInfo::portDeviceType() const
{
    return parameters().portDeviceType;
}

Kestrune::Core::DeviceType SqlSocketInfo::deviceType() const
{
    return parameters().deviceType;
}

quint16 SqlSocketInfo::deviceNumber() const
{
    return parameters().deviceNumber;
}

Kestrune::Core::CardType SqlSocketInfo::cardType() const
{
    return parameters().cardType;
}

quint16 SqlSocketInfo::cardNumber() const
{
    return parameters().cardNumber;
}

void SqlSocketInfo::setControlMode(Kestrune::Core::SocketControlMode controlMode)
{
    {
        // The inner block frees the mutex before the signal, since a directly connected slot may
        // call a getter or bindValues(), which lock it again. Setting the current mode again
        // returns early without a signal.
        QMutexLocker lock(&m_mutex);
        if (m_controlMode == controlMode)
            return;
        m_controlMode = controlMode;
    }
    emit dataChanged();
}

// Returns a copy because a reference would be read after the lock is gone.
SocketInfoParameters SqlSocketInfo::parameters() const
{
    QMutexLocker lock(&m_mutex);
    return m_parameters;
}

} // namespace KestruneDatabase
