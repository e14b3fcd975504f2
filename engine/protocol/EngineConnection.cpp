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
    return true;
}

void EngineConnection::open()
{
    qWarning() << "EMS: Open called when not in console.";
    m_opened = true;
}

void EngineConnection::close()
{
    // The messenger closes before it opens: only a connection that was opened is closed.
    if (!m_opened)
        return;
    m_opened = false;
    qWarning() << "EMS: Desktop engine connection closed";
}

void EngineConnection::timerEvent(QTimerEvent* /*event*/)
{
}

} // namespace EMS
