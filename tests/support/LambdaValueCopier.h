#pragma once

#include "core/loading/IValueCopier.h"

#include <functional>
#include <memory>
#include <vector>

// A value copier whose copy the test writes as a function; keeps the force flag of each
// call.
template <typename Entity, typename EntityData>
class LambdaValueCopier : public Kestrune::Core::IValueCopier<Entity, EntityData>
{
public:
    using Copy = std::function<void(Entity*, EntityData&)>;

    explicit LambdaValueCopier(Copy copy)
        : m_copy(std::move(copy))
    {
    }

    void copyValues(Entity* entity, const std::shared_ptr<EntityData>& data, bool force) override
    {
        forced.push_back(force);
        m_copy(entity, *data);
    }

    std::vector<bool> forced;

private:
    Copy m_copy;
};
