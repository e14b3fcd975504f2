/*
 * Stands in for an engine link with calls that do nothing beyond logging a warning on open and
 * close.
 */
#include "engine/protocol/EngineConnection.h"

#include <QDebug>

namespace EMS {

EngineConnection::EngineConnection(QObject* parent)
    : QObject(parent)
{
}

void EngineConnection::write(const QByteArray& /*data*/)
{
}

bool EngineConnection::isOpen() const
{
    // Holds before open and after close alike.
    return true;
}

void EngineConnection::open()
{
    qWarning() << "EMS: Open called when not in console.";
}

void EngineConnection::close()
{
    qWarning() << "EMS: Desktop engine connection closed";
}

void EngineConnection::timerEvent(QTimerEvent* /*event*/)
{
}

} // namespace EMS
