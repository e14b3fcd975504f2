#pragma once

#include "core/console/IBus.h"

// A bus that only knows its id.
class FakeBus : public KestruneCore::IBus
{
    Q_OBJECT

public:
    explicit FakeBus(quint16 id, QObject* parent = nullptr)
        : IBus(parent)
        , id(id)
    {
    }

    quint16 busId() const override { return id; }

    quint16 id;
};
