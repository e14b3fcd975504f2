/*
 * Creates a matrix send and links it to its bus, so that a bus rename reaches the send's
 * listeners.
 */
#include "core/console/MatrixBusSendFactory.h"

#include "core/console/IBus.h"
#include "core/console/MatrixBusSend.h"

namespace KestruneCore {

IMatrixBusSend* MatrixBusSendFactory::createMatrixBusSendFor(IConsoleState* consoleState, quint16 matrixInputNumber,
                                                             IBus* bus, QObject* parent)
{
    auto* send = new MatrixBusSend(consoleState, matrixInputNumber, bus, parent);
    // Signal to signal: the send stores no name and reads it from the bus.
    QObject::connect(bus, &IBus::nameChanged, send, &IMatrixBusSend::nameChanged);
    return send;
}

} // namespace KestruneCore
