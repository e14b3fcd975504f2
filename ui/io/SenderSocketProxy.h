#pragma once

#include "ui/io/SenderSocket.h"

#include <QList>
#include <QMetaObject>

namespace UserInterface {

class Meter;

// A sender facade whose core sender follows the routing of the receiver that owns it, so
// that the scene binds once to "whatever feeds this input". Each retarget rebinds the
// forwarding and announces every property as changed.
class SenderSocketProxy : public SenderSocket
{
    Q_OBJECT

public:
    SenderSocketProxy(ISocketStore* store, QObject* parent = nullptr);

    void setTarget(const std::weak_ptr<KestruneCore::ISenderSocket>& target);

private:
    SenderSocketProxy(Meter* meter, ISocketStore* store, QObject* parent);

    Meter* m_meter;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace UserInterface
