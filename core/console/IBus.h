#pragma once

#include <QObject>

namespace KestruneCore {

// A mixing destination that channel sends, group members and matrix inputs feed.
class IBus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IBus() override = default;

    // 0-based within the bus's list (aux/group buses and master, or matrix buses).
    virtual quint16 busId() const = 0;
};

} // namespace KestruneCore
