#pragma once

#include "core/session/ScopeObjectType.h"
#include "core/session/ScopeType.h"

#include <QObject>

namespace KestruneCore {

// The stored recall scope of one object (a safe) or of a kind of object (the global
// record). The setter stores a different value and announces it with dataChanged, which
// has the row written.
class ILoadScope : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ILoadScope() override = default;

    virtual ScopeType scopeType() const = 0;
    virtual ScopeObjectType objectType() const = 0;
    virtual bool scopeEnabled() const = 0;
    virtual void setScopeEnabled(bool enabled) = 0;

signals:
    void dataChanged();
};

} // namespace KestruneCore
