#pragma once

#include "core/session/ILoadScope.h"

// A stored object recall scope in memory; the setter stores a different value and
// announces it as the stored record does.
class FakeLoadScope : public KestruneCore::ILoadScope
{
    Q_OBJECT

public:
    explicit FakeLoadScope(KestruneCore::ScopeType type = KestruneCore::ScopeType::Global,
                           KestruneCore::ScopeObjectType object = KestruneCore::ScopeObjectType::GraphicEqualisers,
                           bool enabled = false)
        : type(type)
        , object(object)
        , enabled(enabled)
    {
    }

    KestruneCore::ScopeType scopeType() const override { return type; }
    KestruneCore::ScopeObjectType objectType() const override { return object; }
    bool scopeEnabled() const override { return enabled; }
    void setScopeEnabled(bool value) override
    {
        if (enabled == value)
            return;
        enabled = value;
        ++writes;
        emit dataChanged();
    }

    KestruneCore::ScopeType type;
    KestruneCore::ScopeObjectType object;
    bool enabled;
    int writes = 0;
};
